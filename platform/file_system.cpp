#include "platform/file_system.h"

#include "platform/guarded_file.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace obleg::platform {

namespace fs = std::filesystem;

fs::path pathFromUtf8(std::string_view text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string utf8FromPath(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::FILE* openFile(const fs::path& path, const char* mode) {
#ifdef _WIN32
  const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(path.c_str(), wideMode.c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

bool isFolder(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

bool createFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directory(folder, error);  // an existing folder is no failure
  return isFolder(folder);
}

bool canWriteInto(const fs::path& folder) {
  if (!isFolder(folder)) return false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path probe = folder / (".zapis-" + std::to_string(attempt));
    std::error_code error;
    if (fs::create_directory(probe, error)) {
      fs::remove(probe, error);
      return true;
    }
    // Only a name already taken is worth another try.
    if (error != std::errc::file_exists && !fs::exists(probe, error)) return false;
  }
  return false;
}

std::vector<fs::path> emptyFolder(const fs::path& folder) {
  std::vector<fs::path> failed;
  // The files a link leads to are none of ours to delete.
  if (isLink(folder)) return failed;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return failed;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : it) {
    std::error_code kindError;
    if (!entry.is_directory(kindError)) files.push_back(entry.path());
  }
  for (const fs::path& file : files) {
    std::error_code removeError;
    fs::remove(file, removeError);
    if (removeError) failed.push_back(file);
  }
  return failed;
}

FolderFiles listFolderFiles(const fs::path& folder) {
  FolderFiles found;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return found;
  for (const fs::directory_entry& entry : it) {
    std::error_code kindError;
#ifdef _WIN32
    // The C++ library does not see junctions and Windows' symbolic links.
    const bool link = isLink(entry.path());
#else
    const bool link = entry.is_symlink(kindError);
#endif
    const std::string name = utf8FromPath(entry.path().filename());
    if (link) {
      found.links.push_back(name);
    } else if (entry.is_regular_file(kindError)) {
      found.files.push_back(name);
    }
  }
  // std::string compares bytes as unsigned
  std::sort(found.files.begin(), found.files.end());
  std::sort(found.links.begin(), found.links.end());
  return found;
}

std::vector<std::string> listFileNames(const fs::path& folder) {
  return listFolderFiles(folder).files;
}

bool copyFileReplacing(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (fs::exists(to, error) && fs::equivalent(from, to, error)) return true;
#ifdef _WIN32
  // The mingw C++ library refuses to overwrite (it reports "File exists"):
  // Windows' own copy replaces the target, attributes and all.
  return CopyFileW(from.c_str(), to.c_str(), FALSE) != 0;
#else
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  return !error;
#endif
}

// Reads in large blocks into a string sized from the file's length, so a page
// costs one allocation and one copy instead of a walk byte by byte. The length
// is only a hint: a file that changes while read is still read to its end.
std::optional<std::string> readWholeFile(const fs::path& path) {
  std::FILE* file = openFile(path, "rb");
  if (!file) return std::nullopt;
  std::error_code error;
  const std::uintmax_t hint = fs::file_size(path, error);
  std::string bytes;
  size_t size = 0;
  bytes.resize(error ? size_t{1} << 16 : static_cast<size_t>(hint) + 1);
  for (;;) {
    size += std::fread(bytes.data() + size, 1, bytes.size() - size, file);
    if (size < bytes.size()) break;
    bytes.resize(bytes.size() * 2);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

fs::path programFolder() {
#ifdef _WIN32
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (length == 0) return currentFolder();
    if (length < self.size()) {
      self.resize(length);
      break;
    }
    self.resize(self.size() * 2);  // the name was cut short
  }
  return fs::path(self).parent_path();
#else
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error || self.empty()) return currentFolder();
  return self.parent_path();
#endif
}

fs::path currentFolder() {
  std::error_code error;
  fs::path here = fs::current_path(error);
  return error ? fs::path() : here;
}

}  // namespace obleg::platform
