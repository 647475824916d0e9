// The running program's process id, for a helper that must wait until this
// program has ended.
#pragma once

namespace obleg::platform {

long currentProcessId();

}  // namespace obleg::platform
