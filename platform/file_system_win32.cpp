#include "platform/file_system.h"

#include <windows.h>

#include <string>

namespace obleg::platform {

namespace fs = std::filesystem;

namespace {

// CreateDirectoryW takes at most MAX_PATH - 12 characters in the plain form,
// files MAX_PATH - 1; from here on every path gets the long form.
constexpr size_t kPlainPathLimit = MAX_PATH - 12;

bool attributesOf(const fs::path& path, WIN32_FILE_ATTRIBUTE_DATA& data) {
  return !path.empty() &&
         GetFileAttributesExW(systemPath(path).c_str(), GetFileExInfoStandard, &data) != 0;
}

bool isFolderAttribute(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

bool isDeviceAttribute(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DEVICE) != 0; }

// The volume and file index of an existing file, which tell two names of
// one file apart from two files.
std::optional<BY_HANDLE_FILE_INFORMATION> identityOf(const fs::path& path) {
  const HANDLE file = CreateFileW(systemPath(path).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  if (!known) return std::nullopt;
  return info;
}

}  // namespace

fs::path systemPath(const fs::path& path) {
  const std::wstring& text = path.native();
  if (text.size() < kPlainPathLimit || text.rfind(L"\\\\?\\", 0) == 0) return path;
  // The long form is taken as it stands: "/", "." and ".." are resolved here
  // first, and a relative path is made absolute against the current folder.
  DWORD size = GetFullPathNameW(text.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  size = GetFullPathNameW(text.c_str(), size, full.data(), nullptr);
  if (size == 0 || size >= full.size()) return path;
  full.resize(size);
  if (full.rfind(L"\\\\.\\", 0) == 0) return path;  // a device: left to the system
  if (full.rfind(L"\\\\", 0) == 0) return fs::path(L"\\\\?\\UNC\\" + full.substr(2));
  return fs::path(L"\\\\?\\" + full);
}

std::FILE* openFile(const fs::path& path, const char* mode) {
  const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(systemPath(path).c_str(), wideMode.c_str());
}

bool isFolder(const fs::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  return attributesOf(path, data) && isFolderAttribute(data.dwFileAttributes);
}

bool isRegularFile(const fs::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  return attributesOf(path, data) && !isFolderAttribute(data.dwFileAttributes) &&
         !isDeviceAttribute(data.dwFileAttributes);
}

bool pathExists(const fs::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  return attributesOf(path, data);
}

bool isProgramFile(const fs::path& path) { return isRegularFile(path); }

bool markAsProgram(const fs::path& path) { return isRegularFile(path); }

std::optional<std::chrono::seconds> timeSinceWritten(const fs::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!attributesOf(path, data)) return std::nullopt;
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  auto ticks = [](const FILETIME& time) {  // 100-nanosecond steps
    return static_cast<long long>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) |
                                  time.dwLowDateTime);
  };
  return std::chrono::seconds((ticks(now) - ticks(data.ftLastWriteTime)) / 10000000);
}

std::optional<std::uintmax_t> fileSize(const fs::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!attributesOf(path, data) || isFolderAttribute(data.dwFileAttributes)) return std::nullopt;
  return (static_cast<std::uintmax_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool createFolder(const fs::path& folder) {
  if (folder.empty()) return false;
  CreateDirectoryW(systemPath(folder).c_str(), nullptr);  // an existing folder is no failure
  return isFolder(folder);
}

bool removePath(const fs::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!attributesOf(path, data)) return GetLastError() == ERROR_FILE_NOT_FOUND ||
                                        GetLastError() == ERROR_PATH_NOT_FOUND;
  const fs::path target = systemPath(path);
  if (isFolderAttribute(data.dwFileAttributes)) return RemoveDirectoryW(target.c_str()) != 0;
  return DeleteFileW(target.c_str()) != 0;
}

std::optional<std::vector<FolderEntry>> listFolder(const fs::path& folder) {
  if (folder.empty()) return std::nullopt;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileExW(systemPath(folder / L"*").c_str(), FindExInfoBasic,
                                         &found, FindExSearchNameMatch, nullptr,
                                         FIND_FIRST_EX_LARGE_FETCH);
  std::vector<FolderEntry> entries;
  if (search == INVALID_HANDLE_VALUE) {
    // Only an empty drive's root has not even "." and "..".
    if (GetLastError() == ERROR_FILE_NOT_FOUND && isFolder(folder)) return entries;
    return std::nullopt;
  }
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const DWORD attributes = found.dwFileAttributes;
    // Symbolic links and junctions name another place; other reparse points
    // (cloud placeholders, deduplicated files) are the files themselves.
    const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
                      IsReparseTagNameSurrogate(found.dwReserved0);
    entries.push_back({utf8FromPath(fs::path(name)), !link && isFolderAttribute(attributes),
                       !link && !isFolderAttribute(attributes) && !isDeviceAttribute(attributes),
                       link});
  } while (FindNextFileW(search, &found));
  const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
  FindClose(search);
  if (!complete) return std::nullopt;  // a listing cut short is no listing
  return entries;
}

bool copyFileReplacing(const fs::path& from, const fs::path& to) {
  const std::optional<BY_HANDLE_FILE_INFORMATION> source = identityOf(from);
  const std::optional<BY_HANDLE_FILE_INFORMATION> target = identityOf(to);
  if (source && target && source->dwVolumeSerialNumber == target->dwVolumeSerialNumber &&
      source->nFileIndexHigh == target->nFileIndexHigh &&
      source->nFileIndexLow == target->nFileIndexLow) {
    return true;
  }
  // Windows' own copy replaces the target, attributes and all.
  return CopyFileW(systemPath(from).c_str(), systemPath(to).c_str(), FALSE) != 0;
}

fs::path programFolder() {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (length == 0) return currentFolder();
    if (length < self.size()) {
      self.resize(length);
      break;
    }
    self.resize(self.size() * 2);  // the name was cut short
  }
  return fs::path(self).parent_path();
}

}  // namespace obleg::platform
