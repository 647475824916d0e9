// Builds the replay file of one siege in memory: the fighter lines, then its
// events and heals in log order; from it, the replay page beside the file.
// Given a stream, it writes both files as they grow instead, a part at a time.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "analyzer/base/output_set.h"
#include "analyzer/base/combat_log_sink.h"
#include "analyzer/base/records.h"
#include "analyzer/writing/replay_page.h"
#include "analyzer/writing/siege_file_stream.h"

namespace obleg::analyzer {

// replay folder / (report base name + ".zrd"); the base name is the report
// file's name up to its first ".".
std::filesystem::path replayPath(const OutputSet& outputs, const SiegeReport& siege);

class ReplayWriter {
 public:
  // Starts the file with one fighter line per participant, in participant
  // order.
  // With `stream`, the file and its page go to it.
  void begin(const OutputSet& outputs, const SiegeReport& siege,
             SiegeFileStream* stream = nullptr);
  void appendEvent(const ReplayEvent& event);
  void appendHeal(const ReplayHeal& heal);
  // A round row of the siege page, for the page's chart.
  void appendRound(const ReplayRound& round) { rounds_.push_back(round); }
  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& pagePath() const { return pagePath_; }
  // The replay page made from the file's bytes so far.
  std::string page() const;
  // The file's bytes; the writer is empty afterwards.
  std::string take() { return std::move(text_); }
  // Streaming: writes what is left of the file and the end of its page.
  void finishStream();

 private:
  // Streaming: the bytes gathered so far to the file and to its page, once
  // a part's worth (or, with `last`, all of them and the page's end).
  void writePart(bool last);

  std::string text_;
  std::filesystem::path path_;
  std::filesystem::path pagePath_;
  std::string side0_;
  std::string side1_;
  ReplayPageLinks links_;
  std::vector<ReplayRound> rounds_;
  SiegeFileStream* stream_ = nullptr;
  bool pageStarted_ = false;  // streaming: the page's start is written
  std::string pagePart_;      // streaming: the page's next part
};

}  // namespace obleg::analyzer
