#include "platform/file_system.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace obleg {

namespace fs = std::filesystem;

bool isFolder(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

bool createFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directory(folder, error);  // an existing folder is no failure
  return isFolder(folder);
}

std::vector<fs::path> emptyFolder(const fs::path& folder) {
  std::vector<fs::path> failed;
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

std::vector<std::string> listFileNames(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return names;
  for (const fs::directory_entry& entry : it) {
    std::error_code kindError;
    if (entry.is_regular_file(kindError)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());  // std::string compares bytes as unsigned
  return names;
}

bool copyFileReplacing(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (fs::exists(to, error) && fs::equivalent(from, to, error)) return true;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  return !error;
}

// Reads in large blocks into a string sized from the file's length, so a page
// costs one allocation and one copy instead of a walk byte by byte. The length
// is only a hint: a file that changes while read is still read to its end.
std::optional<std::string> readWholeFile(const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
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
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error || self.empty()) return currentFolder();
  return self.parent_path();
}

fs::path currentFolder() {
  std::error_code error;
  fs::path here = fs::current_path(error);
  return error ? fs::path() : here;
}

}  // namespace obleg
