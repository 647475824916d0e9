#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace obleg::platform {

namespace {

// Locks the open file, waiting once told; false on an error.
bool lockWaiting(int fd, const std::function<void()>& waiting, bool& told) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  if (errno != EWOULDBLOCK) return false;
  if (!told) {
    told = true;
    if (waiting) waiting();
  }
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// The lock file may have been removed by the run that held it, between our
// open and our lock: the lock then sits on a file no other run sees.
bool stillNamed(int fd, const std::filesystem::path& path) {
  struct stat held;
  struct stat named;
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

bool FolderLock::take(const std::filesystem::path& folder, const std::function<void()>& waiting) {
  release();
  const std::filesystem::path path = folder / kFolderLockName;
  bool told = false;
  for (;;) {
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !lockWaiting(fd, waiting, told)) {
      ::close(fd);
      return false;
    }
    if (stillNamed(fd, path)) {
      path_ = path;
      handle_ = fd;
      return true;
    }
    ::close(fd);
  }
}

void FolderLock::release() {
  if (handle_ == kNone) return;
  // Removed while still locked, so that a run waiting on it finds it gone
  // and makes a new one.
  ::unlink(path_.c_str());
  ::close(static_cast<int>(handle_));
  handle_ = kNone;
}

}  // namespace obleg::platform
