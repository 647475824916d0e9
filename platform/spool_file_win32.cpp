/*
 * Keeps a temporary spill file on Windows. create makes a uniquely named file in a folder, which
 * the system deletes when its handle closes. append writes pieces at the end under a mutex and
 * reports where they began, and read fetches bytes back from any offset. Every write and read
 * names its position through OVERLAPPED, so reads share no file pointer with appends. size_ is the
 * logical end, and only append and close change it.
 */
#include "platform/spool_file.h"

#include "platform/file_system.h"
#include "platform/guarded_file.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace obleg::platform {

namespace {

HANDLE handleOf(void* handle) { return static_cast<HANDLE>(handle); }

// Splits a 64-bit offset into the low and high halves OVERLAPPED takes, e.g. 0x100000010 gives
// Offset 0x10 and OffsetHigh 1; the zeroed rest leaves hEvent null.
OVERLAPPED at(std::uint64_t offset) {
  OVERLAPPED where{};
  where.Offset = static_cast<DWORD>(offset & 0xffffffffu);
  where.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return where;
}

}  // namespace

bool SpoolFile::create(const std::filesystem::path& folder) {
  // Closes any earlier file before the lock below is taken, since close takes the same mutex.
  close();
  MutexLock lock(appendMutex_);
  if (isLink(folder)) return false;
  // A name no other file has: the process, this object and a try count.
  const std::wstring stem = L".spool-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(reinterpret_cast<std::uintptr_t>(this)) + L"-";
  // CREATE_NEW fails with ERROR_FILE_EXISTS when a name is taken, so up to 100 numbered names are
  // tried; any other error ends the search at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path path =
        systemPath(folder / (stem + std::to_wstring(attempt) + L".tmp"));
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                              nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle_ = file;
      size_ = 0;
      return true;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  return false;
}

bool SpoolFile::isOpen() const { return handle_ != nullptr; }

bool SpoolFile::append(const std::vector<std::string_view>& pieces, std::uint64_t& offset) {
  MutexLock lock(appendMutex_);
  if (!handle_) return false;
  // The caller learns where this batch starts before it is written, e.g. 120 after earlier appends
  // of 100 and 20 bytes.
  offset = size_;
  std::uint64_t end = size_;
  for (std::string_view piece : pieces) {
    while (!piece.empty()) {
      // WriteFile takes a DWORD count, so pieces go out in chunks of at most 2^30 bytes; a
      // zero-byte write counts as failure so the loop cannot spin.
      const DWORD part = static_cast<DWORD>(std::min<size_t>(piece.size(), 1u << 30));
      OVERLAPPED where = at(end);
      DWORD written = 0;
      if (!WriteFile(handleOf(handle_), piece.data(), part, &written, &where) || written == 0) {
        return false;
      }
      piece.remove_prefix(written);
      end += written;
    }
  }
  // size_ advances only after every piece is written, so a failed append leaves the old end and
  // the next append writes over the partial bytes.
  size_ = end;
  return true;
}

// Takes no mutex; each chunk names its own offset, and a read that reaches the end of the file
// (zero bytes) returns false instead of looping.
bool SpoolFile::read(std::uint64_t offset, size_t length, char* into) const {
  if (!handle_) return false;
  while (length > 0) {
    const DWORD part = static_cast<DWORD>(std::min<size_t>(length, 1u << 30));
    OVERLAPPED where = at(offset);
    DWORD got = 0;
    if (!ReadFile(handleOf(handle_), into, part, &got, &where) || got == 0) return false;
    into += got;
    length -= got;
    offset += got;
  }
  return true;
}

void SpoolFile::close() {
  MutexLock lock(appendMutex_);
  if (handle_) CloseHandle(handleOf(handle_));
  handle_ = nullptr;
  size_ = 0;
}

}  // namespace obleg::platform
