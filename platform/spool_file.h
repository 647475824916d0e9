// A scratch file that bytes are set aside in and read back from: unnamed or
// removed when closed, so that nothing of it is left behind, even when the
// program is killed (Linux: an unnamed file; Windows: deleted on close).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace obleg::platform {

class SpoolFile {
 public:
  SpoolFile() = default;
  ~SpoolFile() { close(); }
  SpoolFile(const SpoolFile&) = delete;
  SpoolFile& operator=(const SpoolFile&) = delete;

  // Creates the file in `folder`; false when it cannot be created, or when
  // the folder is a link (what it leads to is none of the run's).
  [[nodiscard]] bool create(const std::filesystem::path& folder);
  bool isOpen() const;
  // Appends the pieces in order, one after another; `offset` gets where the
  // first byte went. False when they could not all be written.
  [[nodiscard]] bool append(const std::vector<std::string_view>& pieces, std::uint64_t& offset);
  // Reads `length` bytes from `offset` into `into`. Safe on several threads
  // at once, once the appends are over.
  [[nodiscard]] bool read(std::uint64_t offset, size_t length, char* into) const;
  void close();

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
  std::uint64_t size_ = 0;
};

}  // namespace obleg::platform
