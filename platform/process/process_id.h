// The running program's process id, for a helper that must wait until this
// program has ended.
#pragma once

namespace obleg {

long currentProcessId();

}  // namespace obleg
