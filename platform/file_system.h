// The file-system operations the analyzer needs. Each reports failure through
// its result; the callers decide what the user is told.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace obleg::platform {

// The separator the analyzer appends to a folder argument, and the test for
// one when it looks for the last separator of a path text.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
constexpr bool isPathSeparator(char c) { return c == '\\' || c == '/'; }
#else
inline constexpr char kPathSeparator = '/';
constexpr bool isPathSeparator(char c) { return c == '/'; }
#endif

// Path texts inside the programs are UTF-8. On Windows a path built from a
// plain std::string would read it in the ANSI code page, so every text that
// becomes a path, and every path that becomes a text, goes through these.
std::filesystem::path pathFromUtf8(std::string_view text);
std::string utf8FromPath(const std::filesystem::path& path);
// The path handed to the system's file calls. On Windows a path too long for
// the plain forms (248 characters and more: a folder's limit) is made absolute
// and given the "\\?\" form, which the system takes up to 32767 characters
// long; shorter paths, and every path elsewhere, stay as they are. Each
// function here passes its paths through it.
std::filesystem::path systemPath(const std::filesystem::path& path);

// std::fopen with a path that may hold any letter.
std::FILE* openFile(const std::filesystem::path& path, const char* mode);

bool isFolder(const std::filesystem::path& path);
bool isRegularFile(const std::filesystem::path& path);
// Whether anything is at the path (a link: what it leads to).
bool pathExists(const std::filesystem::path& path);
// An ordinary file that may be run: on Linux one with an execute bit set;
// on Windows, where no such bit exists, every ordinary file.
bool isProgramFile(const std::filesystem::path& path);
// Gives an ordinary file the execute bits on Linux; on Windows only checks
// that it is one. False when the file is missing or cannot be changed.
[[nodiscard]] bool markAsProgram(const std::filesystem::path& path);
// How long ago the file was last written (negative for a time ahead of the
// clock); nullopt when it cannot be asked.
std::optional<std::chrono::seconds> timeSinceWritten(const std::filesystem::path& path);
// The size of an ordinary file; nullopt when it is none or cannot be asked.
std::optional<std::uintmax_t> fileSize(const std::filesystem::path& path);
// Creates the folder when it is missing; true when it exists afterwards.
bool createFolder(const std::filesystem::path& folder);
// The same with every missing folder above it.
bool createFolders(const std::filesystem::path& folder);
// Removes a file or an empty folder; true when nothing is left at the path.
bool removePath(const std::filesystem::path& path);
// Whether the user can make files in `folder`: a probe folder is made there
// and removed again. The mode bits alone would mislead for root, read-only
// mounts and access lists.
[[nodiscard]] bool canWriteInto(const std::filesystem::path& folder);
// Deletes every file directly inside the folder; sub-folders stay, and a
// folder that is a link is left alone. Returns the files that could not be
// deleted.
[[nodiscard]] std::vector<std::filesystem::path> emptyFolder(
    const std::filesystem::path& folder);
// What lies directly inside a folder ("." and ".." left out), in the system's
// order; nullopt when the folder cannot be listed, which is never an empty one.
struct FolderEntry {
  std::string name;  // UTF-8
  bool folder = false;       // never a link
  bool regularFile = false;  // never a link
  bool link = false;         // a symbolic link or junction, whatever it leads to
};
std::optional<std::vector<FolderEntry>> listFolder(const std::filesystem::path& folder);
// Names of the ordinary files directly inside the folder, in byte order of
// their names (so that runs are reproducible); nullopt when it cannot be listed.
// Links are no ordinary files, whatever they lead to.
std::optional<std::vector<std::string>> listFileNames(const std::filesystem::path& folder);
// The same, with the names of the links beside them, in the same order.
struct FolderFiles {
  std::vector<std::string> files;
  std::vector<std::string> links;
};
std::optional<FolderFiles> listFolderFiles(const std::filesystem::path& folder);
// Copies a file, replacing the target; false when the copy failed.
[[nodiscard]] bool copyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
// The whole file; nullopt when it cannot be read.
[[nodiscard]] std::optional<std::string> readWholeFile(const std::filesystem::path& path);
// Turns each character that Windows forbids in a file name (control
// characters and \ / : * ? " < > |) into "_", so a name taken from a
// report stays one file name on every system.
void replaceForbiddenFileNameCharacters(std::string& name);
// Whether a file name's part before its first dot (`base`) names a Windows
// device (CON, PRN, AUX, NUL, COM1-9, LPT1-9, any case, trailing spaces
// ignored): Windows opens the device for such a name in any folder.
bool isWindowsDeviceName(std::string_view base);
// The folder of the running program (the current folder when unknown).
std::filesystem::path programFolder();
// The current working folder (empty when unknown).
std::filesystem::path currentFolder();

}  // namespace obleg::platform
