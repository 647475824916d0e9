/*
 * Sends a streamed siege's bytes to OutputFiles. For each own file it records whether the first
 * part was written, so later parts are appended, and whether a write failed, so later parts are
 * skipped. Fighter page parts go through appendFighterPageBytes, and a page that fails once gets
 * no more parts. failures() lists all failed files in a fixed order.
 */
#include "analyzer/writing/siege_file_stream.h"

#include <algorithm>

#include "analyzer/writing/siege_files.h"

namespace obleg::analyzer {

SiegeFileStream::SiegeFileStream(platform::OutputFiles& out, FighterPageAppends* pages,
                                 size_t partBytes)
    : out_(out), pages_(pages), partBytes_(std::max<size_t>(partBytes, 1)) {}

void SiegeFileStream::writePart(OwnFile file, const std::filesystem::path& path,
                                std::string_view bytes) {
  OwnFileState& state = own_[static_cast<size_t>(file)];
  // The path is recorded before the failure check, so failures() can name the file.
  state.path = path;
  if (state.failed) return;
  const bool written = state.started ? out_.appendToFile(path, bytes) : out_.writeFile(path, bytes);
  state.started = true;
  state.failed = !written;
}

bool SiegeFileStream::fighterPageFailed(const std::filesystem::path& path) const {
  return std::find(failedPages_.begin(), failedPages_.end(), path) != failedPages_.end();
}

void SiegeFileStream::appendFighterPart(const std::filesystem::path& path, std::string_view title,
                                        std::string_view bytes) {
  if (bytes.empty() || fighterPageFailed(path)) return;
  if (!appendFighterPageBytes(path, title, bytes, pages_, out_)) failedPages_.push_back(path);
}

void SiegeFileStream::fighterPageDone(const std::filesystem::path& path) {
  // Each failed page is listed once, when its block is first completed, even if this is called
  // again.
  if (fighterPageFailed(path) &&
      std::find(failedDone_.begin(), failedDone_.end(), path) == failedDone_.end()) {
    failedDone_.push_back(path);
  }
}

std::vector<std::filesystem::path> SiegeFileStream::failures() const {
  std::vector<std::filesystem::path> failed;
  for (const OwnFileState& state : own_) {
    if (state.failed) failed.push_back(state.path);
  }
  for (const std::filesystem::path& page : failedDone_) {
    // A fighter page already named among the own files is not listed twice.
    if (std::find(failed.begin(), failed.end(), page) == failed.end()) failed.push_back(page);
  }
  return failed;
}

}  // namespace obleg::analyzer
