// The real output files, except that the paths a test names fail: a folder
// that cannot be made, a file that cannot be written or appended to. A path
// may also start failing only from its n-th call on (the calls for each path
// counted from 1), so that a file written in several steps fails at the step
// a test picks.
#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/output_files.h"

namespace obleg {

class FailingOutputFiles : public platform::DiskOutputFiles {
 public:
  explicit FailingOutputFiles(std::vector<std::filesystem::path> failing) {
    for (std::filesystem::path& path : failing) firstFailing_[std::move(path)] = 1;
  }
  // The path's calls fail from the `call`-th on.
  void failFrom(const std::filesystem::path& path, int call) { firstFailing_[path] = call; }

  bool createFolder(const std::filesystem::path& folder) override {
    return !fails(folder) && platform::DiskOutputFiles::createFolder(folder);
  }
  bool writeFile(const std::filesystem::path& path, std::string_view bytes) override {
    return !fails(path) && platform::DiskOutputFiles::writeFile(path, bytes);
  }
  bool appendToFile(const std::filesystem::path& path, std::string_view bytes) override {
    return !fails(path) && platform::DiskOutputFiles::appendToFile(path, bytes);
  }
  PageAppend appendToPage(const std::filesystem::path& path, std::string_view head,
                          std::string_view bytes) override {
    if (fails(path)) return PageAppend::kFailed;
    return platform::DiskOutputFiles::appendToPage(path, head, bytes);
  }

 private:
  bool fails(const std::filesystem::path& path) {
    const auto it = firstFailing_.find(path);
    if (it == firstFailing_.end()) return false;
    std::lock_guard lock(mutex_);
    return ++calls_[path] >= it->second;
  }
  std::map<std::filesystem::path, int> firstFailing_;
  std::mutex mutex_;
  std::map<std::filesystem::path, int> calls_;
};

}  // namespace obleg
