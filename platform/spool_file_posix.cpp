/*
 * The POSIX scratch file keeps a descriptor to a file with no name in the folder. Appends hold the
 * mutex and write with pwritev at size_, the tracked end, so offsets never depend on the
 * descriptor's file position. Reads use pread with no lock. close() resets size_, and the bytes
 * vanish with the descriptor.
 */
#include "platform/spool_file.h"

#include "platform/guarded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace obleg::platform {

namespace {

// An unnamed file in `folder`, or, where the file system cannot make one, a
// named one removed at once.
int createUnnamed(const std::filesystem::path& folder) {
#ifdef O_TMPFILE
  // O_TMPFILE opens the folder itself and gives a file that never had a name; where the file
  // system lacks it, open fails and the named fallback runs.
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd >= 0) return fd;
#endif
  std::string name = (folder / ".spool-XXXXXX").string();
  const int named = ::mkstemp(name.data());
  if (named < 0) return -1;
  ::unlink(name.c_str());
  ::fcntl(named, F_SETFD, FD_CLOEXEC);
  return named;
}

}  // namespace

bool SpoolFile::create(const std::filesystem::path& folder) {
  // Called before taking the lock because close() locks the same mutex; a second create drops the
  // earlier file and its bytes.
  close();
  MutexLock lock(appendMutex_);
  if (isLink(folder)) return false;
  fd_ = createUnnamed(folder);
  size_ = 0;
  return fd_ >= 0;
}

bool SpoolFile::isOpen() const { return fd_ >= 0; }

bool SpoolFile::append(const std::vector<std::string_view>& pieces, std::uint64_t& offset) {
  MutexLock lock(appendMutex_);
  if (fd_ < 0) return false;
  offset = size_;
  std::vector<iovec> vectors;
  vectors.reserve(pieces.size());
  for (std::string_view piece : pieces) {
    // Empty pieces get no vector, so a list of only empty pieces writes nothing and returns true
    // with offset at size_.
    if (!piece.empty()) vectors.push_back(iovec{const_cast<char*>(piece.data()), piece.size()});
  }
  size_t next = 0;
  std::uint64_t at = size_;
  while (next < vectors.size()) {
    // pwritev takes at most IOV_MAX vectors per call, so longer lists go in batches.
    const int count = static_cast<int>(std::min<size_t>(vectors.size() - next, IOV_MAX));
    const ssize_t written = ::pwritev(fd_, &vectors[next], count, static_cast<off_t>(at));
    if (written < 0 && errno == EINTR) continue;
    // size_ stays at its old value on failure, so the next append starts where this one did.
    if (written <= 0) return false;
    at += static_cast<std::uint64_t>(written);
    // A short write leaves the rest for the next call.
    size_t left = static_cast<size_t>(written);
    // For example, pieces of 3 and 5 bytes with 4 written: the first is skipped (left 1), and the
    // second is moved on 1 byte to length 4.
    while (next < vectors.size() && left >= vectors[next].iov_len) {
      left -= vectors[next].iov_len;
      ++next;
    }
    if (left > 0) {
      vectors[next].iov_base = static_cast<char*>(vectors[next].iov_base) + left;
      vectors[next].iov_len -= left;
    }
  }
  size_ = at;
  return true;
}

bool SpoolFile::read(std::uint64_t offset, size_t length, char* into) const {
  if (fd_ < 0) return false;
  while (length > 0) {
    const ssize_t got = ::pread(fd_, into, length, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    // A read reaching past the end gets 0 and fails.
    if (got <= 0) return false;
    into += got;
    length -= static_cast<size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

void SpoolFile::close() {
  MutexLock lock(appendMutex_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

}  // namespace obleg::platform
