#include "platform/output_files.h"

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

}  // namespace obleg::platform
