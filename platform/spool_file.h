// A scratch file that bytes are set aside in and read back from: unnamed or
// removed when closed, so that nothing of it is left behind, even when the
// program is killed (Linux: an unnamed file; Windows: deleted on close).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/mutex.h"
#include "platform/thread_annotations.h"

namespace obleg::platform {

class SpoolFile {
 public:
  SpoolFile() = default;
  ~SpoolFile() { close(); }
  SpoolFile(const SpoolFile&) = delete;
  SpoolFile& operator=(const SpoolFile&) = delete;

  // Creates the file in `folder`; false when it cannot be created, or when
  // the folder is a link (what it leads to is none of the run's). Neither
  // this nor close() may overlap any other call.
  [[nodiscard]] bool create(const std::filesystem::path& folder) EXCLUDES(appendMutex_);
  bool isOpen() const;
  // Appends the pieces in order, one after another, after every earlier
  // append (appends on several threads take turns); `offset` gets where the
  // first byte went. False when they could not all be written.
  [[nodiscard]] bool append(const std::vector<std::string_view>& pieces, std::uint64_t& offset)
      EXCLUDES(appendMutex_);
  // Reads `length` bytes from `offset` into `into`: bytes that appends which
  // have returned wrote. It takes no lock and uses nothing an append changes,
  // so reads are safe on several threads at once and while another thread
  // appends.
  [[nodiscard]] bool read(std::uint64_t offset, size_t length, char* into) const;
  void close() EXCLUDES(appendMutex_);

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
  Mutex appendMutex_;
  // Where the next append goes.
  std::uint64_t size_ GUARDED_BY(appendMutex_) = 0;
};

}  // namespace obleg::platform
