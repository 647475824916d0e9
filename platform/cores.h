// How many processor cores this process may run on.
#pragma once

namespace obleg::platform {

// The cores the process is allowed to use (its CPU affinity, as `taskset`
// sets it), else the cores of the machine; 0 when unknown.
unsigned usableCores();

}  // namespace obleg::platform
