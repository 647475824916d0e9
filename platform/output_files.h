// The file-system calls through which the analyzer makes its output folders
// and writes its whole files, behind one interface as the console is, so that
// a test can make any of them fail and read what the user is told.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace obleg::platform {

class OutputFiles {
 public:
  virtual ~OutputFiles() = default;
  // Creates the folder when it is missing; true when it exists afterwards.
  [[nodiscard]] virtual bool createFolder(const std::filesystem::path& folder) = 0;
  // Deletes every file directly inside the folder; returns those that could
  // not be deleted.
  [[nodiscard]] virtual std::vector<std::filesystem::path> emptyFolder(
      const std::filesystem::path& folder) = 0;
  // Creates or replaces the file with exactly these bytes; false when any of
  // them may not have reached it.
  [[nodiscard]] virtual bool writeFile(const std::filesystem::path& path,
                                       std::string_view bytes) = 0;
  // Appends the bytes, creating the file when it is missing; false as above.
  [[nodiscard]] virtual bool appendToFile(const std::filesystem::path& path,
                                          std::string_view bytes) = 0;

  enum class PageAppend { kWritten, kNotOpened, kFailed };
  // Appends the bytes to a page that grows over a run, after `head` when the
  // file is missing or empty. kNotOpened when the file could not be opened:
  // nothing reached it, so it may be tried again.
  [[nodiscard]] virtual PageAppend appendToPage(const std::filesystem::path& path,
                                                std::string_view head,
                                                std::string_view bytes) = 0;
};

// The real file system.
class DiskOutputFiles : public OutputFiles {
 public:
  [[nodiscard]] bool createFolder(const std::filesystem::path& folder) override;
  [[nodiscard]] std::vector<std::filesystem::path> emptyFolder(
      const std::filesystem::path& folder) override;
  [[nodiscard]] bool writeFile(const std::filesystem::path& path, std::string_view bytes) override;
  [[nodiscard]] bool appendToFile(const std::filesystem::path& path,
                                  std::string_view bytes) override;
  [[nodiscard]] PageAppend appendToPage(const std::filesystem::path& path, std::string_view head,
                                        std::string_view bytes) override;
};

}  // namespace obleg::platform
