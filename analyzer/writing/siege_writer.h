// Everything one accepted siege writes while it is read: the fighter-page
// blocks, the replay file and the siege page with its round rows and its
// three statistics tables. The combat-log parser drives it through the
// CombatLogSink calls; the report's reading calls the rest in this order:
//
//   begin(); <log parsed into this sink>; closeLogTable();
//   <result table read; computeSiegeStatistics>; writeStatistics(); finish();
//   takeFiles();
//
// Everything is built in memory (SiegeFiles); writeSiegeFiles writes it out.
// Given a stream (siege_file_stream.h), the files are written as they grow
// instead, and finish() writes their last parts; takeFiles is not called.
#pragma once

#include <filesystem>
#include <string>

#include "analyzer/base/output_set.h"
#include "analyzer/base/combat_log_sink.h"
#include "analyzer/base/records.h"
#include "analyzer/writing/fighter_pages.h"
#include "analyzer/writing/replay_writer.h"
#include "analyzer/writing/siege_file_stream.h"
#include "analyzer/writing/siege_files.h"

namespace obleg::analyzer {

// siege folder / (report base name + ".html")
std::filesystem::path siegePagePath(const OutputSet& outputs, const SiegeReport& siege);
// The siege page's file name without ".html", as a path segment of a link.
std::string siegePageHref(const SiegeReport& siege);

class SiegeWriter : public CombatLogSink {
 public:
  SiegeWriter(const OutputSet& outputs, SiegeReport& siege, SiegeFileStream* stream = nullptr);

  // Fighter-page blocks in participant order, the replay file with its
  // fighter lines, then the siege page's head and the start of its log table.
  void begin();
  void roundSummary(int64_t roundNumber, const SiegeSide& side0, const SiegeSide& side1) override;
  void fighterLogLine(int participant, std::string_view text) override;
  void opponentStats(const Participant& first, const Participant& second) override;
  void replayEvent(const ReplayEvent& event) override;
  void replayHeal(const ReplayHeal& heal) override;
  void closeLogTable();
  // The fighters, weapon-kind and race tables from the values that
  // computeSiegeStatistics left in the siege. Each fighter's block is ended
  // right after its row.
  void writeStatistics();
  // Closes the siege page with its foot.
  void finish();
  // The round rows of the siege page so far.
  const std::vector<ReplayRound>& rounds() const { return replay_.rounds(); }
  // The finished files, their page text already in the output encoding.
  SiegeFiles takeFiles();

 private:
  void writeFighterTable();
  void writeGroupTable(std::string_view title, bool byRace);
  // Streaming: the siege page's bytes so far, once a part's worth (or, with
  // `last`, all of them).
  void writePagePart(bool last);

  const OutputSet& outputs_;
  SiegeReport& siege_;
  FighterPages fighterPages_;
  ReplayWriter replay_;
  std::string page_;
  std::filesystem::path pagePath_;
  SiegeFileStream* stream_;
};

}  // namespace obleg::analyzer
