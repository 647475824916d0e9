/*
 * Guarded opens for POSIX. Each open uses O_NOFOLLOW, so a link at the file itself fails with
 * ELOOP. It uses O_NONBLOCK, so a FIFO is never waited on. fstat on the open descriptor then
 * confirms a regular file before anything is written or read. openForWriting also checks the
 * parent folder with lstat first, and readBoundedFile reads no more bytes than fstat reported.
 * Open errors map to FileRefusal values through one shared helper.
 */
#include "platform/guarded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace obleg::platform {

namespace {

FileRefusal refusalOfOpenError(int error) {
  // O_NOFOLLOW on a link gives ELOOP; O_NONBLOCK on a FIFO without a reader
  // gives ENXIO.
  if (error == ELOOP) return FileRefusal::kLink;
  // EISDIR comes from opening a folder for writing. A folder opened for reading succeeds and is
  // refused by fstat instead.
  if (error == ENXIO || error == EISDIR) return FileRefusal::kNotRegular;
  return FileRefusal::kFailed;
}

bool folderIsLink(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  // A bare file name has an empty parent, meaning the current folder, which is not checked.
  return !folder.empty() && isLink(folder);
}

void tell(FileRefusal* refusal, FileRefusal value) {
  // The out-parameter is optional; a null pointer skips the report.
  if (refusal) *refusal = value;
}

}  // namespace

bool isLink(const std::filesystem::path& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::FILE* openForWriting(const std::filesystem::path& path, bool append, FileRefusal* refusal) {
  // Reset first, so a reused variable keeps no earlier refusal on success.
  tell(refusal, FileRefusal::kNone);
  if (folderIsLink(path)) {
    tell(refusal, FileRefusal::kLink);
    return nullptr;
  }
  // Not truncated at the open: only once the file is known to be a regular one.
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (append ? O_APPEND : 0);
  // The 0666 mode is narrowed by the process umask when the file is created.
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    tell(refusal, refusalOfOpenError(errno));
    return nullptr;
  }
  struct stat info;
  // fstat asks about the file actually opened, not about whatever the name leads to afterwards.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    tell(refusal, FileRefusal::kNotRegular);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Non-blocking mode was cleared just above, so writes through the stream wait normally. Only
  // now, with the file known to be regular, is it emptied.
  if (!append && ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    tell(refusal, FileRefusal::kFailed);
    return nullptr;
  }
  // The stream takes over the descriptor; if fdopen fails, the descriptor is closed here instead.
  std::FILE* file = ::fdopen(fd, append ? "ab" : "wb");
  if (!file) {
    ::close(fd);
    tell(refusal, FileRefusal::kFailed);
  }
  return file;
}

BoundedRead readBoundedFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  BoundedRead result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result.refusal = refusalOfOpenError(errno);
    return result;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    result.refusal = FileRefusal::kNotRegular;
    return result;
  }
  // The size is fixed at the open, and callers see it even when the file is refused as too large.
  result.size = static_cast<std::uintmax_t>(info.st_size);
  // The check comes before any allocation: a 1 TiB sparse file against a 64 MiB bound is never
  // read.
  if (result.size > maxBytes) {
    ::close(fd);
    result.refusal = FileRefusal::kTooLarge;
    return result;
  }
  // The buffer is sized once to the size at the open. A file that grows while being read yields
  // only its first bytes, and one reporting size 0 reads as empty.
  std::string bytes(static_cast<size_t>(result.size), '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    // A read cut off by a signal is simply retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      result.refusal = FileRefusal::kFailed;
      return result;
    }
    if (n == 0) break;  // shrunk while read: what is there
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  // Trims the buffer to the bytes actually read when the file shrank.
  bytes.resize(got);
  result.bytes = std::move(bytes);
  return result;
}

std::filesystem::path withoutFinalLink(const std::filesystem::path& folder) {
  if (!isLink(folder)) return folder;
  std::error_code error;
  // canonical resolves every link along the path. On an error the folder is returned as given, so
  // a later openForWriting still meets the link and refuses it.
  std::filesystem::path real = std::filesystem::canonical(folder, error);
  return error ? folder : real;
}

}  // namespace obleg::platform
