// Builds the replay file of one siege in memory: the fighter lines, then its
// events and heals in log order; from it, the replay page beside the file.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "analyzer/base/output_set.h"
#include "analyzer/base/combat_log_sink.h"
#include "analyzer/base/records.h"
#include "analyzer/writing/replay_page.h"

namespace obleg::analyzer {

// replay folder / (report base name + ".zrd"); the base name is the report
// file's name up to its first ".".
std::filesystem::path replayPath(const OutputSet& outputs, const SiegeReport& siege);

class ReplayWriter {
 public:
  // Starts the file with one fighter line per participant, in participant
  // order.
  void begin(const OutputSet& outputs, const SiegeReport& siege);
  void appendEvent(const ReplayEvent& event);
  void appendHeal(const ReplayHeal& heal);
  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& pagePath() const { return pagePath_; }
  // The replay page made from the file's bytes so far.
  std::string page() const;
  // The file's bytes; the writer is empty afterwards.
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
  std::filesystem::path path_;
  std::filesystem::path pagePath_;
  std::string side0_;
  std::string side1_;
  ReplayPageLinks links_;
};

}  // namespace obleg::analyzer
