#include "platform/http/partial_file.h"

#include "platform/file_system.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <random>
#include <string>

namespace obleg::platform {

// CREATE_NEW never opens an existing file (nor follows a link planted under
// the name); a random part makes the name one nobody else chose. The file
// gets the folder's inherited permissions, as any file the user makes.
std::FILE* createPartialFile(const std::filesystem::path& target, std::filesystem::path& partial) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    wchar_t part[16];
    swprintf(part, 16, L".%08x.part", static_cast<unsigned>(random()));
    std::wstring name = systemPath(target).wstring() + part;
    const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return nullptr;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), 0);
    if (descriptor < 0) {
      CloseHandle(handle);
      DeleteFileW(name.c_str());
      return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "wb");
    if (file == nullptr) {
      _close(descriptor);  // closes the handle too
      DeleteFileW(name.c_str());
      return nullptr;
    }
    partial = std::filesystem::path(name);
    return file;
  }
  return nullptr;
}

bool replaceWithPartialFile(const std::filesystem::path& partial,
                            const std::filesystem::path& target) {
  return MoveFileExW(systemPath(partial).c_str(), systemPath(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING) != 0;
}

}  // namespace obleg::platform
