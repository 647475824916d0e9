// A folder of this process's own for inputs checked one after another: fuzz
// targets may run as several processes side by side. In memory where /dev/shm
// exists; removed with the object.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace obleg {

class ProcessScratch {
 public:
  explicit ProcessScratch(const std::string& name) {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    path_ = base / (name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path_, error);
  }
  ~ProcessScratch() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  ProcessScratch(const ProcessScratch&) = delete;
  ProcessScratch& operator=(const ProcessScratch&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace obleg
