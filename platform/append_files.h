// Files kept open for appending across many appends, so that a file that
// grows again and again (a fighter's page, once per siege) costs one write
// per append instead of an open, a seek, a write and a close. At most
// `limit` files are open at a time (0: no limit of its own); the one used
// least recently is closed when another must be opened. When the system has
// no handle left for an open, the older half is closed and the open retried,
// so a cache sized too large loses no data.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace obleg::platform {

class AppendFiles {
 public:
  explicit AppendFiles(size_t limit) : limit_(limit) {}
  ~AppendFiles() { closeAll(); }
  AppendFiles(const AppendFiles&) = delete;
  AppendFiles& operator=(const AppendFiles&) = delete;

  // Appends `bytes` to the file (created when missing), with `head` first
  // when the file is still empty. False when it cannot be opened or written.
  bool append(const std::filesystem::path& path, std::string_view head, std::string_view bytes);
  // Closes every file; false when a close failed.
  bool closeAll();
  // How many files it keeps open at most now (0: no limit of its own).
  size_t limit() const { return limit_; }

 private:
  struct OpenFile {
    std::FILE* file = nullptr;
    bool empty = true;
    std::list<std::string>::iterator recent;  // its place in recent_
  };

  bool close(OpenFile& open);
  void closeOldest(size_t count);

  size_t limit_;
  std::unordered_map<std::string, OpenFile> open_;
  std::list<std::string> recent_;  // most recently used first
};

}  // namespace obleg::platform
