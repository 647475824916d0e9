// Builds the replay file of one siege in memory: the fighter lines, then its
// events and heals in log order; from it, the replay page beside the file.
// Given a stream, it writes both files as they grow instead, a part at a time.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analyzer/base/output_set.h"
#include "analyzer/base/combat_log_sink.h"
#include "analyzer/base/records.h"
#include "analyzer/writing/replay_page.h"
#include "analyzer/writing/siege_file_stream.h"
#include "replay/replay_contract.h"

namespace obleg::analyzer {

// replay folder / (report base name + ".zrd"); the base name is the report
// file's name up to its first ".".
std::filesystem::path replayPath(const OutputSet& outputs, const SiegeReport& siege);

// The most a replay file may hold for the player to take it
// (replay_contract.h). A siege whose file would pass either bound keeps its
// fighters and the events that fit, in log order, and no later one. A NUL
// byte, which the player refuses, is written as "?".
struct ReplayBounds {
  size_t bytes = static_cast<size_t>(replay::kMaxFileBytes);
  size_t lines = static_cast<size_t>(replay::kMaxFileLines);
};

class ReplayWriter {
 public:
  explicit ReplayWriter(ReplayBounds bounds = {}) : bounds_(bounds) {}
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
  const std::vector<ReplayRound>& rounds() const { return rounds_; }
  const std::filesystem::path& pagePath() const { return pagePath_; }
  // The replay page made from the file's bytes so far.
  std::string page() const;
  // The file's bytes; the writer is empty afterwards.
  std::string take() { return std::move(text_); }
  // Streaming: writes what is left of the file and the end of its page.
  void finishStream();
  // A line was left out to keep the file within its bounds.
  bool cut() const { return cut_; }

 private:
  // Streaming: the bytes gathered so far to the file and to its page, once
  // a part's worth (or, with `last`, all of them and the page's end).
  void writePart(bool last);
  // Adds the line `fill` appends to the file's text when the file stays
  // within its bounds with it; after the first line that does not fit, no
  // more.
  template <class Fill>
  void addLine(Fill fill);

  ReplayBounds bounds_;
  size_t fileBytes_ = 0;  // the whole file's, streamed parts included
  size_t fileLines_ = 0;
  bool cut_ = false;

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
