// Where the files of a siege too large to hold in memory go while its report
// is read: each file is written in parts, in the order its bytes are made, so
// that the finished files hold the same bytes writeSiegeFiles (siege_files.h)
// writes from the whole siege at once. Used only once the run has accepted
// the siege, in report order, since the fighter pages are shared with the
// other sieges.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/output_files.h"

namespace obleg::analyzer {

class FighterPageAppends;

class SiegeFileStream {
 public:
  // The siege's own files, in the order their failures are told.
  enum class OwnFile { kReplay, kReplayPage, kSiegePage };

  // `partBytes`: how many bytes the siege's writers gather before they write
  // them (at least one).
  SiegeFileStream(platform::OutputFiles& out, FighterPageAppends* pages, size_t partBytes);
  SiegeFileStream(const SiegeFileStream&) = delete;
  SiegeFileStream& operator=(const SiegeFileStream&) = delete;

  size_t partBytes() const { return partBytes_; }

  // The next part of one of the siege's own files: the first part creates
  // (or replaces) the file, the later ones are appended. After a part that
  // failed, the file's later parts are dropped.
  void writePart(OwnFile file, const std::filesystem::path& path, std::string_view bytes);
  // The next part of the siege's block of a fighter page, appended (after
  // the page's head while the page is still empty; `title` is its title).
  void appendFighterPart(const std::filesystem::path& path, std::string_view title,
                         std::string_view bytes);
  // The siege's block of the page is complete: the page takes its place
  // among the failures in the order the blocks were completed.
  void fighterPageDone(const std::filesystem::path& path);

  // The files that could not be written, each named once: the replay file,
  // the replay page, the siege page, then the fighter pages in the order
  // their blocks were completed.
  std::vector<std::filesystem::path> failures() const;

 private:
  struct OwnFileState {
    std::filesystem::path path;
    bool started = false;
    bool failed = false;
  };

  bool fighterPageFailed(const std::filesystem::path& path) const;

  platform::OutputFiles& out_;
  FighterPageAppends* pages_;
  size_t partBytes_;
  OwnFileState own_[3];
  std::vector<std::filesystem::path> failedPages_;  // as they failed
  std::vector<std::filesystem::path> failedDone_;   // the same, as their blocks completed
};

}  // namespace obleg::analyzer
