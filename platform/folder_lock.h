// Keeps two analyses out of one report folder at once: an exclusive lock on
// a file inside it, which the system drops when the process ends, however it
// ends. The file is removed again when the lock is released.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace obleg::platform {

// The lock file's name in the folder; no report pattern matches it.
inline constexpr const char* kFolderLockName = ".oblegstat.lock";

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock() { release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of `folder`. When another process holds it, `waiting` is
  // called once and the call waits until that process lets it go. False when
  // the lock file cannot be made (a link or a folder in its place, no right
  // to write).
  bool take(const std::filesystem::path& folder, const std::function<void()>& waiting);
  // Removes the lock file and lets the lock go; nothing when not held.
  void release();
  bool held() const { return handle_ != kNone; }

 private:
  static constexpr std::intptr_t kNone = -1;
  std::filesystem::path path_;
  std::intptr_t handle_ = kNone;  // a descriptor, or a Windows handle
};

}  // namespace obleg::platform
