/*
 * Reports the process id from GetCurrentProcessId, converted to long.
 */
#include "platform/process/process_id.h"

#include <windows.h>

namespace obleg::platform {

long currentProcessId() { return static_cast<long>(GetCurrentProcessId()); }

}  // namespace obleg::platform
