#include "platform/output_files.h"

#include <filesystem>
#include <system_error>

#include "platform/file_system.h"
#include "platform/output_file.h"

namespace obleg::platform {

namespace {

bool writeThrough(const std::filesystem::path& path, std::string_view bytes,
                  OutputFile::Mode mode) {
  OutputFile file;
  if (!file.open(path, mode)) return false;
  file.write(bytes);
  return file.close();
}

}  // namespace

bool DiskOutputFiles::createFolder(const std::filesystem::path& folder) {
  return platform::createFolder(folder);
}

std::vector<std::filesystem::path> DiskOutputFiles::emptyFolder(
    const std::filesystem::path& folder) {
  return platform::emptyFolder(folder);
}

bool DiskOutputFiles::writeFile(const std::filesystem::path& path, std::string_view bytes) {
  return writeThrough(path, bytes, OutputFile::Mode::kCreate);
}

bool DiskOutputFiles::appendToFile(const std::filesystem::path& path, std::string_view bytes) {
  return writeThrough(path, bytes, OutputFile::Mode::kAppend);
}

bool DiskOutputFiles::moveFile(const std::filesystem::path& from,
                               const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  if (!error) return true;
  // Where a rename does not replace a file, the old one goes first.
  std::filesystem::remove(to, error);
  std::filesystem::rename(from, to, error);
  return !error;
}

void DiskOutputFiles::removeFile(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace obleg::platform
