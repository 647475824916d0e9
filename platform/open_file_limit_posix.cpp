/*
 * Reports the process's soft RLIMIT_NOFILE from getrlimit, or 0 when that call fails or the limit
 * is unlimited.
 */
#include "platform/open_file_limit.h"

#include <sys/resource.h>

namespace obleg::platform {

size_t openFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  if (limit.rlim_cur == RLIM_INFINITY) return 0;
  return static_cast<size_t>(limit.rlim_cur);
}

}  // namespace obleg::platform
