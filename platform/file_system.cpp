#include "platform/file_system.h"

#include <algorithm>
#include <fstream>
#include <iterator>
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

std::optional<std::string> readWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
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
