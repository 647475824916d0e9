/*
 * Implements the file-system helpers on top of a few primitive calls (isFolder, createFolder,
 * removePath, listFolder, openFile, fileSize). It covers conversions between UTF-8 text and paths,
 * recursive folder creation, a write probe, deleting a folder's files, sorted listings, whole-file
 * reads and checks on file names.
 */
#include "platform/file_system.h"

#include "platform/guarded_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <system_error>

namespace obleg::platform {

namespace fs = std::filesystem;

fs::path pathFromUtf8(std::string_view text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string utf8FromPath(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

bool createFolders(const fs::path& folder) {
  // An empty path names no folder to create.
  if (folder.empty()) return false;
  if (isFolder(folder)) return true;
  const fs::path parent = folder.parent_path();
  // Parents are created first. Their result is not checked, because the final createFolder reports
  // whether the whole chain exists. The parent != folder test stops at a root, whose parent_path
  // is itself.
  if (!parent.empty() && parent != folder && !isFolder(parent)) createFolders(parent);
  return createFolder(folder);
}

bool canWriteInto(const fs::path& folder) {
  if (!isFolder(folder)) return false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Tries the names .zapis-0 to .zapis-99, and skips any name already in use, so only a free
    // name is ever created and removed.
    const fs::path probe = folder / (".zapis-" + std::to_string(attempt));
    // Only a name already taken is worth another try.
    if (isFolder(probe) || isRegularFile(probe)) continue;
    // The first free name decides the answer: if it cannot be created, the folder counts as not
    // writable.
    if (!createFolder(probe)) return false;
    removePath(probe);
    return true;
  }
  // All 100 names were taken.
  return false;
}

std::vector<fs::path> emptyFolder(const fs::path& folder) {
  std::vector<fs::path> failed;
  // The files a link leads to are none of ours to delete.
  if (isLink(folder)) return failed;
  const std::optional<std::vector<FolderEntry>> entries = listFolder(folder);
  if (!entries) return failed;
  for (const FolderEntry& entry : *entries) {
    // Folder entries are skipped; links are never marked as folders, so they go to removePath like
    // files.
    if (entry.folder) continue;
    const fs::path file = folder / pathFromUtf8(entry.name);
    // A failure does not stop the loop; the remaining files are still tried.
    if (!removePath(file)) failed.push_back(file);
  }
  return failed;
}

std::optional<FolderFiles> listFolderFiles(const fs::path& folder) {
  std::optional<std::vector<FolderEntry>> entries = listFolder(folder);
  if (!entries) return std::nullopt;
  FolderFiles found;
  for (FolderEntry& entry : *entries) {
    if (entry.link) {
      // Entries that are neither links nor regular files, such as folders, are dropped.
      found.links.push_back(std::move(entry.name));
    } else if (entry.regularFile) {
      found.files.push_back(std::move(entry.name));
    }
  }
  // std::string compares bytes as unsigned
  std::sort(found.files.begin(), found.files.end());
  std::sort(found.links.begin(), found.links.end());
  return found;
}

std::optional<std::vector<std::string>> listFileNames(const fs::path& folder) {
  std::optional<FolderFiles> listed = listFolderFiles(folder);
  if (!listed) return std::nullopt;
  return std::move(listed->files);
}

// Reads in large blocks into a string sized from the file's length, so a page
// costs one allocation and one copy instead of a walk byte by byte. The length
// is only a hint: a file that changes while read is still read to its end.
std::optional<std::string> readWholeFile(const fs::path& path) {
  std::FILE* file = openFile(path, "rb");
  if (!file) return std::nullopt;
  const std::optional<std::uintmax_t> hint = fileSize(path);
  std::string bytes;
  size_t size = 0;
  // The buffer is one byte larger than the size hint, so a file of the expected size ends the loop
  // after one read: with 1000 bytes, fread fills 1000 of 1001. With no hint the buffer starts at
  // 64 KiB.
  bytes.resize(hint ? static_cast<size_t>(*hint) + 1 : size_t{1} << 16);
  for (;;) {
    size += std::fread(bytes.data() + size, 1, bytes.size() - size, file);
    // A short read means end of file or an error; ferror tells them apart below.
    if (size < bytes.size()) break;
    // A full buffer means the file may have grown, so the buffer is doubled and reading goes on.
    bytes.resize(bytes.size() * 2);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  // Trims the string to the bytes actually read.
  bytes.resize(size);
  return bytes;
}

fs::path currentFolder() {
  std::error_code error;
  fs::path here = fs::current_path(error);
  return error ? fs::path() : here;
}

void replaceForbiddenFileNameCharacters(std::string& name) {
  for (char& c : name) {
    // The cast to unsigned keeps bytes from 0x80 up, such as UTF-8 letters, from looking negative
    // and being replaced.
    if (static_cast<unsigned char>(c) < 0x20) {
      c = '_';
      continue;
    }
    switch (c) {
      case '\\': case '/': case ':': case '*': case '?':
      case '"': case '<': case '>': case '|':
        c = '_';
        break;
      default:
        break;
    }
  }
}

bool isWindowsDeviceName(std::string_view base) {
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  std::string upper(base);
  for (char& c : upper) {
    // Only ASCII letters are upper-cased, so other bytes never match; for example "com3 " becomes
    // "COM3" and is a device name.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  static constexpr std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
  for (std::string_view name : kPlain) {
    if (upper == name) return true;
  }
  // The size must be exactly 4, so "COM0" and "COM10" are not device names.
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace obleg::platform
