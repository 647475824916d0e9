#include "platform/memory.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace obleg::platform {

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Blocks up to 32 MB come from the heap, and the heap shrinks only when
  // 64 MB at its top are free.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

size_t residentMemoryBytes() {
#if defined(__GLIBC__)
  // The second number of statm is the resident set, in pages.
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  unsigned long size = 0;
  unsigned long resident = 0;
  const int read = std::fscanf(statm, "%lu %lu", &size, &resident);
  std::fclose(statm);
  const long page = sysconf(_SC_PAGESIZE);
  return read == 2 && page > 0 ? static_cast<size_t>(resident) * static_cast<size_t>(page) : 0;
#else
  return 0;
#endif
}

bool giveBackFreedMemoryAbove(size_t residentBound) {
#if defined(__GLIBC__)
  if (residentMemoryBytes() <= residentBound) return false;
  malloc_trim(0);
  return true;
#else
  (void)residentBound;
  return false;
#endif
}

}  // namespace obleg::platform
