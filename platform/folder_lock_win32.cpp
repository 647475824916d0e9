#include "platform/folder_lock.h"

#include "platform/file_system.h"

#include <windows.h>

namespace obleg::platform {

namespace {

// Opens the lock file itself, never through a reparse point; it is deleted
// when the last process that has it open closes it.
HANDLE openLockFile(const std::filesystem::path& path) {
  return CreateFileW(systemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                     FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT,
                     nullptr);
}

bool isPlainFile(HANDLE handle) {
  FILE_ATTRIBUTE_TAG_INFO info{};
  return GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &info, sizeof info) &&
         (info.FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0 &&
         GetFileType(handle) == FILE_TYPE_DISK;
}

}  // namespace

bool FolderLock::take(const std::filesystem::path& folder, const std::function<void()>& waiting) {
  release();
  const std::filesystem::path path = folder / kFolderLockName;
  HANDLE handle = INVALID_HANDLE_VALUE;
  // A file whose last holder is closing it cannot be opened for a moment.
  for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
    handle = openLockFile(path);
    if (handle == INVALID_HANDLE_VALUE) {
      if (GetLastError() != ERROR_ACCESS_DENIED) return false;
      Sleep(50);
    }
  }
  if (handle == INVALID_HANDLE_VALUE) return false;
  if (!isPlainFile(handle)) {
    CloseHandle(handle);
    return false;
  }
  OVERLAPPED whole{};
  if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
    if (waiting) waiting();
    whole = OVERLAPPED{};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &whole)) {
      CloseHandle(handle);
      return false;
    }
  }
  path_ = path;
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  return true;
}

void FolderLock::release() {
  if (handle_ == kNone) return;
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNone;
}

}  // namespace obleg::platform
