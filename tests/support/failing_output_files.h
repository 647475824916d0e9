// The real output files, except that the paths a test names fail: a folder
// that cannot be made, a file that cannot be written or appended to.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/output_files.h"

namespace obleg {

class FailingOutputFiles : public platform::DiskOutputFiles {
 public:
  explicit FailingOutputFiles(std::vector<std::filesystem::path> failing)
      : failing_(std::move(failing)) {}

  bool createFolder(const std::filesystem::path& folder) override {
    return !fails(folder) && platform::DiskOutputFiles::createFolder(folder);
  }
  bool writeFile(const std::filesystem::path& path, std::string_view bytes) override {
    return !fails(path) && platform::DiskOutputFiles::writeFile(path, bytes);
  }
  bool appendToFile(const std::filesystem::path& path, std::string_view bytes) override {
    return !fails(path) && platform::DiskOutputFiles::appendToFile(path, bytes);
  }

 private:
  bool fails(const std::filesystem::path& path) const {
    return std::find(failing_.begin(), failing_.end(), path) != failing_.end();
  }
  std::vector<std::filesystem::path> failing_;
};

}  // namespace obleg
