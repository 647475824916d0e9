#include "platform/http/partial_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace obleg::platform {

// In a folder others can write, a file or link planted under a predictable
// name is never opened or followed: mkstemps makes a new file of its own.
std::FILE* createPartialFile(const std::filesystem::path& target, std::filesystem::path& partial) {
  std::string name = target.string() + ".XXXXXX.part";
  const int handle = ::mkstemps(name.data(), 5);
  if (handle < 0) return nullptr;
  partial = name;
  // mkstemps makes the file private; a page or program is as readable as any
  // file the user makes.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(handle, 0666 & ~mask);
  std::FILE* file = ::fdopen(handle, "wb");
  if (file == nullptr) {
    ::close(handle);
    ::unlink(name.c_str());
  }
  return file;
}

bool replaceWithPartialFile(const std::filesystem::path& partial,
                            const std::filesystem::path& target) {
  std::error_code error;
  std::filesystem::rename(partial, target, error);
  return !error;
}

}  // namespace obleg::platform
