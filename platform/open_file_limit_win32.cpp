#include "platform/open_file_limit.h"

#include <cstdio>
#include <initializer_list>

namespace obleg::platform {

size_t openFileLimit() {
  // The C runtime starts at 512 streams. Its ceiling differs between runtimes
  // (8192 in the universal one, 2048 in the older msvcrt), so the largest is
  // asked for first and the others after it; what was granted is read back.
  for (int wanted : {8192, 4096, 2048}) {
    if (_setmaxstdio(wanted) == wanted) break;
  }
  const int granted = _getmaxstdio();
  return granted > 0 ? static_cast<size_t>(granted) : 0;
}

}  // namespace obleg::platform
