// The file-system operations the analyzer needs. Each reports failure through
// its result; the callers decide what the user is told.
#pragma once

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
// std::fopen with a path that may hold any letter.
std::FILE* openFile(const std::filesystem::path& path, const char* mode);

bool isFolder(const std::filesystem::path& path);
// Creates the folder when it is missing; true when it exists afterwards.
bool createFolder(const std::filesystem::path& folder);
// Whether the user can make files in `folder`: a probe folder is made there
// and removed again. The mode bits alone would mislead for root, read-only
// mounts and access lists.
bool canWriteInto(const std::filesystem::path& folder);
// Deletes every file directly inside the folder; sub-folders stay, and a
// folder that is a link is left alone. Returns the files that could not be
// deleted.
std::vector<std::filesystem::path> emptyFolder(const std::filesystem::path& folder);
// Names of the ordinary files directly inside the folder, in byte order of
// their names (so that runs are reproducible); empty when it cannot be listed.
// Links are no ordinary files, whatever they lead to.
std::vector<std::string> listFileNames(const std::filesystem::path& folder);
// The same, with the names of the links beside them, in the same order.
struct FolderFiles {
  std::vector<std::string> files;
  std::vector<std::string> links;
};
FolderFiles listFolderFiles(const std::filesystem::path& folder);
// Copies a file, replacing the target; false when the copy failed.
bool copyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
// The whole file; nullopt when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);
// The folder of the running program (the current folder when unknown).
std::filesystem::path programFolder();
// The current working folder (empty when unknown).
std::filesystem::path currentFolder();

}  // namespace obleg::platform
