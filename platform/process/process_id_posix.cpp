/*
 * Reports the process id from getpid, widened to long.
 */
#include "platform/process/process_id.h"

#include <unistd.h>

namespace obleg::platform {

long currentProcessId() { return static_cast<long>(getpid()); }

}  // namespace obleg::platform
