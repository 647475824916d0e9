#include "analyzer/writing/siege_writer.h"

#include <string>

#include "analyzer/base/polish_literal.h"
#include "analyzer/reading/text_functions.h"
#include "analyzer/stats/arithmetic.h"
#include "analyzer/stats/siege_statistics.h"
#include "analyzer/stats/vocabulary.h"
#include "analyzer/writing/page_format.h"
#include "analyzer/writing/page_frame.h"
#include "analyzer/writing/text_join.h"

namespace obleg {

namespace {

constexpr std::string_view kGroupHeader =
    "<tr><td>rodzaj</td><td>dmg zadane</td><td>śr dmg</td><td>dmg otrzymane</td>"
    "<td>zabici</td><td>hp</td><td>zwina</td><td>spost</td><td>celność</td>"
    "<td>celność2</td></tr>"_cp1250;

std::string groupRow(std::string_view label, const GroupStats& g) {
  return Row()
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
}

void writeRoundSide(OutputFile& page, const SiegeSide& side) {
  page.writeLine(joinText({"Klan ", side.name, " zadał: "_cp1250, intText(side.damage),
                           " obrażeń.<br>"_cp1250}));
  page.writeLine(joinText({"zabili ", intText(side.kills), " przeciwników<br>"_cp1250}));
  page.writeLine(joinText({"zostało im "_cp1250, intText(side.life), " pkt życia<br>"_cp1250}));
}

}  // namespace

std::filesystem::path siegePagePath(const OutputSet& outputs, const SiegeReport& siege) {
  const std::string fileName = std::filesystem::path(siege.fileSystemName).filename().string();
  return outputs.siegeFolder / (std::string(beforeDot(fileName)) + ".html");
}

SiegeWriter::SiegeWriter(const OutputSet& outputs, SiegeReport& siege)
    : outputs_(outputs), siege_(siege), fighterPages_(outputs) {}

void SiegeWriter::begin() {
  fighterPages_.beginBlocks(siege_);
  if (!replay_.open(outputs_, siege_)) failed_.push_back(replay_.path());

  pagePath_ = siegePagePath(outputs_, siege_);
  if (!openPage(page_, pagePath_, OutputFile::Mode::kCreate)) failed_.push_back(pagePath_);
  writeSubPageHead(page_, joinText({"Analiza oblężenia '"_cp1250, siege_.sides[0].name, "' vs '",
                                    siege_.sides[1].name, "'"}));
  page_.writeLine("<table border=1>");
}

void SiegeWriter::roundSummary(int64_t roundNumber, const SiegeSide& side0,
                               const SiegeSide& side1) {
  page_.writeLine("<tr><td>Runda " + intText(roundNumber) + "<br>");
  writeRoundSide(page_, side0);
  writeRoundSide(page_, side1);
  page_.writeLine("</td></tr>");
}

void SiegeWriter::fighterLogLine(int participant, std::string_view text) {
  fighterPages_.appendLine(participant, {text, "<br>"});
}

void SiegeWriter::opponentStats(const Fighter& first, const Fighter& second) {
  fighterPages_.appendOpponentStats(first, second);
}

void SiegeWriter::replayEvent(const ReplayEvent& event) { replay_.appendEvent(event); }

void SiegeWriter::replayHeal(const ReplayHeal& heal) { replay_.appendHeal(heal); }

void SiegeWriter::closeLogTable() { page_.writeLine("</table>"); }

// Every value shown here lives in the siege; the run-wide groups are shown
// only by the closing tables.
void SiegeWriter::writeStatistics(const AnalysisRun& /*run*/) {
  writeFighterTable();
  if (replay_.isOpen() && !replay_.close()) failed_.push_back(replay_.path());
  writeGroupTable("Statystyki grup graczy - podział na rodzaj broni:"_cp1250, false);
  writeGroupTable("Statystyki grup graczy - podział na rasy:"_cp1250, true);
}

void SiegeWriter::writeFighterTable() {
  page_.writeLine("<table><tr><td colspan='17'>Statystyki graczy z oblężenia:</td></tr>"_cp1250);
  page_.writeLine(
      "<tr><td>nick</td><td>dmg</td><td>zabici</td><td>życie</td><td>zwina</td>"
      "<td>spost</td><td>odporność</td><td>obrona</td><td>celność</td><td>cel2</td>"
      "<td>rasa</td><td>uniki all</td><td>uniki real</td><td>otrzymano</td><td>uniki%</td>"
      "<td>klan</td><td>r broni</td></tr>"_cp1250);
  for (const SiegeSide& side : siege_.sides) {
    for (const Fighter& f : side.fighters) {
      page_.writeLine(Row()
                          .cell(f.name)
                          .cell(f.damage)
                          .cell(f.kills)
                          .cell(f.life)
                          .cell(f.agility)
                          .cell(f.perception)
                          .cell(f.resistance)
                          .cell(f.defence)
                          .percent(f.accuracy)
                          .percent(f.accuracy2)
                          .cell(f.raceText)
                          .cell(f.evasions)
                          .cell(f.dodges)
                          .cell(f.hitsTaken)
                          .percent(dodgePercent(f))
                          .cell(side.name)
                          .cell(weaponKindNames()[static_cast<size_t>(f.weaponKind)])
                          .finish());
      fighterPages_.endBlock(f);
    }
  }
  page_.writeLine("</table>");
}

void SiegeWriter::writeGroupTable(std::string_view title, bool byRace) {
  page_.writeLine(joinText({"<table><tr><td colspan='10'>", title, "</td></tr>"}));
  page_.writeLine(kGroupHeader);
  for (const SiegeSide& side : siege_.sides) {
    page_.writeLine("<tr><td colspan='10'>Klan " + side.name + "</td></tr>");
    if (byRace) {
      for (int r = 0; r < kRaceCount; ++r) {
        page_.writeLine(groupRow(races()[static_cast<size_t>(r)].displayName,
                                 side.raceGroups[static_cast<size_t>(r)]));
      }
    } else {
      for (int k = 1; k < kWeaponKindCount; ++k) {
        page_.writeLine(groupRow(weaponKindNames()[static_cast<size_t>(k)],
                                 side.weaponGroups[static_cast<size_t>(k)]));
      }
    }
  }
  page_.writeLine("</table>");
}

void SiegeWriter::finish() {
  fighterPages_.flushAll();
  if (replay_.isOpen() && !replay_.close()) failed_.push_back(replay_.path());
  writeSubPageFoot(page_);
  if (page_.isOpen() && !page_.close()) failed_.push_back(pagePath_);
}

std::vector<std::filesystem::path> SiegeWriter::failedOutputs() const {
  std::vector<std::filesystem::path> all = failed_;
  for (const auto& path : fighterPages_.failedPages()) all.push_back(path);
  return all;
}

}  // namespace obleg
