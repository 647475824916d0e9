/*
 * POSIX versions of the platform file helpers. They are built on std::filesystem, and file queries
 * use the error_code overloads, so a failing query reads as false or nullopt instead of throwing.
 * Paths pass through systemPath unchanged. No state is kept between calls.
 */
#include "platform/file_system.h"

#include <system_error>

namespace obleg::platform {

namespace fs = std::filesystem;

fs::path systemPath(const fs::path& path) { return path; }

std::FILE* openFile(const fs::path& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

bool isFolder(const fs::path& path) {
  std::error_code error;
  // An empty path is answered false before the library is asked, and any error from is_directory
  // also reads as false.
  return !path.empty() && fs::is_directory(path, error);
}

bool isRegularFile(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error);
}

bool pathExists(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::exists(path, error);
}

namespace {
// The execute bits for owner, group and others. A file counts as a program when any one of them is
// set, and markAsProgram adds all three.
constexpr fs::perms kAnyExecute = fs::perms::owner_exec | fs::perms::group_exec |
                                  fs::perms::others_exec;
}  // namespace

bool isProgramFile(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // fs::status follows a symlink, so a link to an executable counts as a program, while a dangling
  // link gives an error and false. A folder with x bits fails is_regular_file.
  return !error && fs::is_regular_file(status) &&
         (status.permissions() & kAnyExecute) != fs::perms::none;
}

bool markAsProgram(const fs::path& path) {
  std::error_code error;
  // perm_options::add keeps the bits already set: mode 0600 becomes 0711.
  fs::permissions(path, kAnyExecute, fs::perm_options::add, error);
  return !error;
}

std::optional<std::chrono::seconds> timeSinceWritten(const fs::path& path) {
  std::error_code error;
  const fs::file_time_type written = fs::last_write_time(path, error);
  if (error) return std::nullopt;
  // The difference is taken on the file clock itself. A file written 20 minutes ago gives about
  // 1200, and a write time in the future gives a negative count.
  return std::chrono::duration_cast<std::chrono::seconds>(fs::file_time_type::clock::now() -
                                                          written);
}

std::optional<std::uintmax_t> fileSize(const fs::path& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return std::nullopt;
  return size;
}

bool createFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directory(folder, error);  // an existing folder is no failure
  return isFolder(folder);
}

bool removePath(const fs::path& path) {
  std::error_code error;
  fs::remove(path, error);
  // symlink_status looks at the path itself, not at a link's target. Success is judged by what
  // remains at the name rather than by the error from remove.
  return !fs::exists(fs::symlink_status(path, error));
}

std::optional<std::vector<FolderEntry>> listFolder(const fs::path& folder) {
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return std::nullopt;
  std::vector<FolderEntry> entries;
  for (const fs::directory_iterator end; it != end;) {
    std::error_code kindError;
    // A symlink entry is reported only as a link, never as a folder or file, even when its target
    // is one.
    const bool link = it->is_symlink(kindError);
    entries.push_back({utf8FromPath(it->path().filename()), !link && it->is_directory(kindError),
                       !link && it->is_regular_file(kindError), link});
    it.increment(error);
    if (error) return std::nullopt;  // a listing cut short is no listing
  }
  return entries;
}

bool copyFileReplacing(const fs::path& from, const fs::path& to) {
  std::error_code error;
  // When the target is the same file as the source, the copy is skipped and counts as success.
  // exists is checked first because equivalent reports an error for a missing path.
  if (fs::exists(to, error) && fs::equivalent(from, to, error)) return true;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  return !error;
}

fs::path programFolder() {
  std::error_code error;
  // /proc/self/exe links to the running executable. When it cannot be read, the current folder is
  // returned instead.
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error || self.empty()) return currentFolder();
  return self.parent_path();
}

}  // namespace obleg::platform
