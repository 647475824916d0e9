// Opening the files of a folder that someone else may have filled: a shared
// archive of reports can hold links named like our outputs, FIFOs named like
// reports, or pages that keep growing. These opens never follow a link at the
// file or at its folder, open nothing but regular files, never block, and
// read no more than the file held when it was opened.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace obleg::platform {

// Why a guarded open gave nothing.
enum class FileRefusal {
  kNone,
  kLink,        // the file or its folder is a link (a symlink, or a junction on Windows)
  kNotRegular,  // a folder, FIFO, device or socket
  kTooLarge,    // larger than the caller's bound
  kFailed,      // missing, no access, or a failed read
};

// True when the path itself, not what it leads to, is a link.
bool isLink(const std::filesystem::path& path);

// Opens `path` for writing, created when missing: emptied (`append` false) or
// written at its end. Refuses when the file or its folder is a link, or when
// the file is not a regular one; a FIFO is refused without waiting for a
// reader.
std::FILE* openForWriting(const std::filesystem::path& path, bool append,
                          FileRefusal* refusal = nullptr);

struct BoundedRead {
  std::optional<std::string> bytes;  // nullopt when refused
  FileRefusal refusal = FileRefusal::kNone;
  std::uintmax_t size = 0;  // the file's size when it was opened
};

// Reads a regular file that is not a link, up to the size it had when it was
// opened; refuses one larger than `maxBytes` without reading it.
BoundedRead readBoundedFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// The folder a link to a folder leads to, so that the files directly inside
// it pass the folder check of openForWriting; any other path as it is.
std::filesystem::path withoutFinalLink(const std::filesystem::path& folder);

}  // namespace obleg::platform
