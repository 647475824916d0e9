/*
 * Opens, reads and resolves files on Windows without being led through symbolic links or
 * junctions. Each opener passes FILE_FLAG_OPEN_REPARSE_POINT, so a link is opened as itself rather
 * than as its target, and refusalOfHandle then judges the opened handle. As a result, the object
 * checked is the same one that gets written or read. Callers learn why something was refused
 * through FileRefusal: optionally through a pointer when writing, and always in the BoundedRead
 * result when reading.
 */
#include "platform/guarded_file.h"

#include "platform/file_system.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <string>

namespace obleg::platform {

namespace {

// A null pointer lets a caller ignore the reason for a refusal.
void tell(FileRefusal* refusal, FileRefusal value) {
  if (refusal) *refusal = value;
}

// Symbolic links and junctions are name surrogates; other reparse points (a
// cloud drive's placeholders, say) hold the file itself and are no links.
bool isLinkTag(DWORD attributes, DWORD tag) {
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsReparseTagNameSurrogate(tag);
}

// Only the immediate parent is checked, not its ancestors; a bare file name has an empty parent
// and passes.
bool folderIsLink(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  return !folder.empty() && isLink(folder);
}

// What the handle (opened on a link itself, not its target) is.
FileRefusal refusalOfHandle(HANDLE handle) {
  FILE_ATTRIBUTE_TAG_INFO info{};
  if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &info, sizeof info))
    return FileRefusal::kFailed;
  // The link test comes first, so a junction to a folder reports kLink rather than kNotRegular.
  if (isLinkTag(info.FileAttributes, info.ReparseTag)) return FileRefusal::kLink;
  // A handle that is not a disk file, such as a pipe or a character device, is refused along with
  // folders.
  if ((info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || GetFileType(handle) != FILE_TYPE_DISK)
    return FileRefusal::kNotRegular;
  return FileRefusal::kNone;
}

}  // namespace

// FindFirstFileW describes the entry itself without following it. A missing path, or one the
// search cannot read, counts as no link.
bool isLink(const std::filesystem::path& path) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(systemPath(path).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  // For a reparse point, dwReserved0 holds its tag.
  return isLinkTag(found.dwFileAttributes, found.dwReserved0);
}

std::FILE* openForWriting(const std::filesystem::path& path, bool append, FileRefusal* refusal) {
  // The refusal is reset first, so a caller sees kNone after any success.
  tell(refusal, FileRefusal::kNone);
  if (folderIsLink(path)) {
    tell(refusal, FileRefusal::kLink);
    return nullptr;
  }
  // The sharing of _wfopen; the reparse point itself is opened, never its target.
  HANDLE handle = CreateFileW(systemPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    tell(refusal, FileRefusal::kFailed);
    return nullptr;
  }
  // The checks use the handle, not the name, so a link swapped in after the folder check is still
  // caught.
  const FileRefusal kind = refusalOfHandle(handle);
  // OPEN_ALWAYS does not truncate, so SetEndOfFile empties the file only after it has passed the
  // checks; a refused file keeps its contents.
  if (kind != FileRefusal::kNone || (!append && !SetEndOfFile(handle))) {
    CloseHandle(handle);
    tell(refusal, kind != FileRefusal::kNone ? kind : FileRefusal::kFailed);
    return nullptr;
  }
  // Once this succeeds, the descriptor owns the handle. Only on failure must the handle be closed
  // here.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                 _O_BINARY | (append ? _O_APPEND : 0));
  if (fd < 0) {
    CloseHandle(handle);
    tell(refusal, FileRefusal::kFailed);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, append ? "ab" : "wb");
  if (!file) {
    // Closing the descriptor also closes the handle it owns.
    _close(fd);
    tell(refusal, FileRefusal::kFailed);
  }
  return file;
}

// The size is checked before anything is allocated or read. For example, with a maxBytes of 4096 a
// 5000-byte file returns kTooLarge with size 5000 and no bytes.
BoundedRead readBoundedFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  BoundedRead result;
  HANDLE handle = CreateFileW(systemPath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    result.refusal = FileRefusal::kFailed;
    return result;
  }
  result.refusal = refusalOfHandle(handle);
  LARGE_INTEGER size{};
  if (result.refusal == FileRefusal::kNone && !GetFileSizeEx(handle, &size))
    result.refusal = FileRefusal::kFailed;
  if (result.refusal == FileRefusal::kNone) {
    result.size = static_cast<std::uintmax_t>(size.QuadPart);
    if (result.size > maxBytes) result.refusal = FileRefusal::kTooLarge;
  }
  if (result.refusal != FileRefusal::kNone) {
    CloseHandle(handle);
    return result;
  }
  // The buffer is sized from the size reported above; bytes the file gains afterwards are never
  // read.
  std::string bytes(static_cast<size_t>(result.size), '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    // ReadFile takes a DWORD count, so reads go in pieces of at most 1 GiB; a 3 GiB file takes
    // three calls.
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - got, 1u << 30));
    DWORD read = 0;
    if (!ReadFile(handle, bytes.data() + got, want, &read, nullptr)) {
      CloseHandle(handle);
      result.refusal = FileRefusal::kFailed;
      return result;
    }
    if (read == 0) break;  // shrunk while read: what is there
    got += read;
  }
  CloseHandle(handle);
  bytes.resize(got);
  result.bytes = std::move(bytes);
  return result;
}

// Only a folder that is itself a link is resolved. FILE_FLAG_BACKUP_SEMANTICS lets a folder be
// opened, and without FILE_FLAG_OPEN_REPARSE_POINT the open follows the link. Any failure returns
// the folder unchanged.
std::filesystem::path withoutFinalLink(const std::filesystem::path& folder) {
  if (!isLink(folder)) return folder;
  HANDLE handle = CreateFileW(systemPath(folder).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return folder;
  std::wstring real(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(handle, real.data(), static_cast<DWORD>(real.size()),
                                           VOLUME_NAME_DOS);
  // When the buffer is too small, the call returns the size it needs, counting the terminator. For
  // example, a 300-character path needs 301, so the call is retried once at that size.
  if (length >= real.size()) {
    real.resize(length + 1);
    length = GetFinalPathNameByHandleW(handle, real.data(), static_cast<DWORD>(real.size()),
                                       VOLUME_NAME_DOS);
  }
  CloseHandle(handle);
  // A length of 0 means failure; a length that is still too large means the path grew between the
  // two calls.
  if (length == 0 || length >= real.size()) return folder;
  real.resize(length);
  // The system answers in its long-path form; the rest of the run spells paths plainly.
  if (real.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + real.substr(8);
  if (real.rfind(L"\\\\?\\", 0) == 0) return real.substr(4);
  return real;
}

}  // namespace obleg::platform
