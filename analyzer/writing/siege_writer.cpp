/*
 * Builds one siege's outputs while the report and its combat log are read. SiegeWriter holds the
 * siege page in page_, passes log lines and opponent stats to FighterPages, and passes round
 * totals, events and heals to ReplayWriter. begin must come first: it starts the fighter blocks
 * and the replay, sets the page path and writes the head and the opening of the log table. Round
 * summaries then add rows, closeLogTable ends the table, writeStatistics adds three tables and
 * ends each fighter's block, and finish adds the foot. With a SiegeFileStream the page is handed
 * over in parts while it grows; without one, takeFiles returns everything in memory.
 */
#include "analyzer/writing/siege_writer.h"

#include <string>
#include <utility>

#include "analyzer/base/polish_literal.h"
#include "analyzer/base/report_text.h"
#include "analyzer/base/text_functions.h"
#include "analyzer/base/arithmetic.h"
#include "analyzer/stats/siege_statistics.h"
#include "analyzer/base/vocabulary.h"
#include "analyzer/writing/page_format.h"
#include "analyzer/writing/page_frame.h"
#include "analyzer/writing/text_join.h"
#include "platform/file_system.h"

namespace obleg::analyzer {

namespace {

constexpr std::string_view kGroupHeader =
    "<tr><td>rodzaj</td><td>dmg zadane</td><td>śr dmg</td><td>dmg otrzymane</td>"
    "<td>zabici</td><td>hp</td><td>zwina</td><td>spost</td><td>celność</td>"
    "<td>celność2</td></tr>"_iso;

// One row per group. Each average is floorDiv of a sum by its count; for example damage 2800 over
// count 2 gives 1400.
void writeGroupRow(std::string& page, std::string_view label, const GroupStats& g) {
  Row(page)
      .cell(label)
      .cell(g.damage)
      .cell(floorDiv(g.damage, g.count))
      .cell(g.damageTaken)
      .cell(g.kills)
      .cell(floorDiv(g.lifeSum, g.count))
      .cell(floorDiv(g.agilitySum, g.count))
      .cell(floorDiv(g.perceptionSum, g.count))
      .percent(floorDiv(g.accuracySum, g.accuracyCount))
      .percent(floorDiv(g.accuracy2Sum, g.accuracy2Count))
      .finish();
  // Every table row the page builds is followed by CRLF.
  page += "\r\n";
}

// Held text as page text in the output encoding.
void appendPageHtmlText(std::string& page, std::string_view held) {
  // Only the bytes appended from `start` on are recoded. The earlier page text is already in the
  // output encoding and is left as it is.
  const size_t start = page.size();
  appendHtmlText(page, held);
  recodePageTextFrom(page, start);
}

void appendNumberLine(std::string& page, std::string_view before, int64_t value,
                      std::string_view after) {
  page += before;
  appendIntText(page, value);
  page += after;
  page += "\r\n";
}

// Writes three lines per side (round damage, kills and life left), each ended by <br>. The side's
// name is escaped and recoded because it is held text.
void writeRoundSide(std::string& page, const SiegeSide& side) {
  page += "Klan ";
  appendPageHtmlText(page, side.name);
  appendNumberLine(page, " zadał: "_iso, side.roundDamage, " obrażeń.<br>"_iso);
  appendNumberLine(page, "zabili ", side.roundKills, " przeciwników<br>"_iso);
  appendNumberLine(page, "zostało im "_iso, side.lifeLeft, " pkt życia<br>"_iso);
}

}  // namespace

namespace {

// The report's file name up to its first ".", as UTF-8.
std::string siegePageBaseName(const SiegeReport& siege) {
  // The name goes through a path so that filename() drops any folders. beforeDot then cuts at the
  // first dot, so "13.b.htm" gives "13" and the page "13.html".
  const std::string fileName =
      platform::utf8FromPath(platform::pathFromUtf8(siege.fileSystemName).filename());
  return std::string(beforeDot(fileName));
}

}  // namespace

std::filesystem::path siegePagePath(const OutputSet& outputs, const SiegeReport& siege) {
  return outputs.siegeFolder / platform::pathFromUtf8(siegePageBaseName(siege) + ".html");
}

std::string siegePageHref(const SiegeReport& siege) {
  return hrefOfFileName(siegePageBaseName(siege));
}

SiegeWriter::SiegeWriter(const OutputSet& outputs, SiegeReport& siege, SiegeFileStream* stream)
    : outputs_(outputs), siege_(siege), fighterPages_(outputs, stream), stream_(stream) {}

void SiegeWriter::writePagePart(bool last) {
  // Without a stream the bytes stay in page_ for takeFiles. With a stream, a part is written
  // mid-siege only once page_ holds at least partBytes; `last` writes whatever remains.
  if (!stream_ || (!last && page_.size() < stream_->partBytes())) return;
  stream_->writePart(SiegeFileStream::OwnFile::kSiegePage, pagePath_, page_);
  // Cleared so that each part holds only the bytes added since the previous part.
  page_.clear();
}

void SiegeWriter::begin() {
  fighterPages_.beginBlocks(siege_);
  replay_.begin(outputs_, siege_, stream_);

  pagePath_ = siegePagePath(outputs_, siege_);
  // Side names go through htmlText here and are recoded with the rest of the head on the next
  // line.
  page_ = subPageHeadText(joinText(
      {"Analiza oblężenia '"_cp1250, htmlText(siege_.sides[0].name), "' vs '",
       htmlText(siege_.sides[1].name), "'"}));
  // The page is held in the output encoding from here on: only the head is
  // recoded as a whole, every later piece as it is appended.
  recodePageText(page_);
  appendLine(page_, "<table border=1>");
}

void SiegeWriter::roundSummary(int64_t roundNumber, const SiegeSide& side0,
                               const SiegeSide& side1) {
  appendNumberLine(page_, "<tr><td>Runda ", roundNumber, "<br>");
  writeRoundSide(page_, side0);
  writeRoundSide(page_, side1);
  appendLine(page_, "</td></tr>");
  // This is the only mid-siege check. Everything appended after the last round row (the log
  // table's end and the statistics tables) stays in page_ until finish.
  writePagePart(false);
  // The replay records each round's damage and kills per side, side 0 first.
  replay_.appendRound(
      {roundNumber, {side0.roundDamage, side1.roundDamage}, {side0.roundKills, side1.roundKills}});
}

void SiegeWriter::fighterLogLine(int participant, std::string_view text) {
  fighterPages_.appendLogLine(participant, text);
}

void SiegeWriter::opponentStats(const Participant& first, const Participant& second) {
  fighterPages_.appendOpponentStats(first, second);
}

void SiegeWriter::replayEvent(const ReplayEvent& event) { replay_.appendEvent(event); }

void SiegeWriter::replayHeal(const ReplayHeal& heal) { replay_.appendHeal(heal); }

// Called once, after the last round row; the statistics tables follow outside this table.
void SiegeWriter::closeLogTable() { appendLine(page_, "</table>"); }

// Every value shown here lives in the siege; the run-wide groups are shown
// only by the closing tables.
void SiegeWriter::writeStatistics() {
  writeFighterTable();
  writeGroupTable("Statystyki grup graczy - podział na rodzaj broni:"_iso, false);
  writeGroupTable("Statystyki grup graczy - podział na rasy:"_iso, true);
}

void SiegeWriter::writeFighterTable() {
  appendLine(page_, "<table><tr><td colspan='17'>Statystyki graczy z oblężenia:</td></tr>"_iso);
  appendLine(page_,
             "<tr><td>nick</td><td>dmg</td><td>zabici</td><td>życie</td><td>zwina</td>"
             "<td>spost</td><td>odporność</td><td>obrona</td><td>celność</td><td>cel2</td>"
             "<td>rasa</td><td>uniki all</td><td>uniki real</td><td>otrzymano</td><td>uniki%</td>"
             "<td>klan</td><td>r broni</td></tr>"_iso);
  // Rows follow side order and, within a side, fighter order. Each fighter's page block is ended
  // right after its row, so a block closes in the same order.
  for (const SiegeSide& side : siege_.sides) {
    for (const Participant& f : side.fighters) {
      Row(page_)
          .text(f.name)
          .cell(f.damage)
          .cell(f.kills)
          .cell(f.life)
          .cell(f.agility)
          .cell(f.perception)
          .cell(f.resistance)
          .cell(f.defence)
          .percent(f.accuracy)
          .percent(f.accuracy2)
          .text(f.raceText)
          .cell(f.evasions)
          .cell(f.dodges)
          .cell(f.hitsTaken)
          .percent(dodgePercent(f))
          .text(side.name)
          .cell(weaponKindNames()[static_cast<size_t>(f.weaponKind)])
          .finish();
      page_ += "\r\n";
      fighterPages_.endBlock(f);
    }
  }
  appendLine(page_, "</table>");
}

void SiegeWriter::writeGroupTable(std::string_view title, bool byRace) {
  // The title is appended as given; only side names are escaped and recoded here.
  page_ += "<table><tr><td colspan='10'>";
  page_ += title;
  appendLine(page_, "</td></tr>");
  appendLine(page_, kGroupHeader);
  for (const SiegeSide& side : siege_.sides) {
    page_ += "<tr><td colspan='10'>Klan ";
    appendPageHtmlText(page_, side.name);
    appendLine(page_, "</td></tr>");
    if (byRace) {
      // The race table lists every race from 0. The weapon table starts at kind 1, so weapon kind
      // 0 gets no row.
      for (int r = 0; r < kRaceCount; ++r) {
        writeGroupRow(page_, races()[static_cast<size_t>(r)].displayName,
                      side.raceGroups[static_cast<size_t>(r)]);
      }
    } else {
      for (int k = 1; k < kWeaponKindCount; ++k) {
        writeGroupRow(page_, weaponKindNames()[static_cast<size_t>(k)],
                      side.weaponGroups[static_cast<size_t>(k)]);
      }
    }
  }
  appendLine(page_, "</table>");
}

void SiegeWriter::finish() {
  // Fighter blocks are flushed and the foot is appended in both modes. Only when streaming are the
  // replay's and the page's last bytes handed to the stream here.
  fighterPages_.flushAll();
  appendSubPageFoot(page_);
  if (stream_) {
    replay_.finishStream();
    writePagePart(true);
  }
}

SiegeFiles SiegeWriter::takeFiles() {
  SiegeFiles files;
  files.replayPath = replay_.path();
  files.replayPagePath = replay_.pagePath();
  files.replayPage = replay_.page();
  files.replay = replay_.take();
  files.pagePath = pagePath_;
  // page_ is moved out and the chunks are taken, so this is meant as the writer's last call.
  files.page = std::move(page_);
  files.fighterChunks = fighterPages_.takeChunks();
  return files;
}

}  // namespace obleg::analyzer
