// Writes the replay file of one siege: the fighter lines when the siege is
// accepted, then its events and heals in log order; when the file is closed,
// its replay page beside it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "analyzer/reading/combat_log_sink.h"
#include "analyzer/run/output_set.h"
#include "analyzer/stats/records.h"
#include "platform/output_file.h"

namespace obleg {

// replay folder / (report base name + ".zrd"); the base name is the report
// file's name up to its first ".".
std::filesystem::path replayPath(const OutputSet& outputs, const SiegeReport& siege);

class ReplayWriter {
 public:
  // Creates (or truncates) the file and writes one fighter line per
  // participant, in participant order. False when the file cannot be created.
  bool open(const OutputSet& outputs, const SiegeReport& siege);
  void appendEvent(const ReplayEvent& event);
  void appendHeal(const ReplayHeal& heal);
  // Closes the file and writes the replay page from the same lines. False
  // when a write of the file failed; pageFailed() tells about the page.
  bool close();
  bool isOpen() const { return file_.isOpen(); }
  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& pagePath() const { return pagePath_; }
  bool pageFailed() const { return pageFailed_; }

 private:
  void writeLine(std::string_view line);

  OutputFile file_;
  std::filesystem::path path_;
  std::filesystem::path pagePath_;
  std::string side0_;
  std::string side1_;
  std::string text_;  // the file's bytes, for the page
  bool pageFailed_ = false;
};

}  // namespace obleg
