/*
 * Writes the clan summary page, which holds two tables of the same clans in the same order: one
 * groups each clan's fighters by weapon kind, the other by race. Each clan gets a title row across
 * the ten columns, then one row per group. writeGroupRow turns a group's sums into totals and
 * floored averages.
 */
#include "analyzer/writing/clan_page.h"

#include <string_view>

#include "analyzer/base/polish_literal.h"
#include "analyzer/base/arithmetic.h"
#include "analyzer/base/report_text.h"
#include "analyzer/writing/page_format.h"
#include "analyzer/writing/page_frame.h"

namespace obleg::analyzer {

namespace {

// Ten headings, one for each cell that writeGroupRow writes, which matches the colspan='10' of the
// title rows.
constexpr std::string_view kGroupHeader =
    "<tr><td>rodzaj</td><td>dmg zadane</td><td>śr dmg</td><td>dmg otrzymane</td><td>zabici</td>"
    "<td>hp</td><td>zwina</td><td>spost</td><td>celność</td><td>celność2</td></tr>"_cp1250;

// Averages rounded down; an empty group shows zeros.
void writeGroupRow(platform::OutputStream& page, std::string_view label, const GroupStats& g) {
  Row row;
  row.cell(label).cell(g.damage).cell(floorDiv(g.damage, g.count)).cell(g.damageTaken);
  row.cell(g.kills).cell(floorDiv(g.lifeSum, g.count)).cell(floorDiv(g.agilitySum, g.count));
  row.cell(floorDiv(g.perceptionSum, g.count));
  // The accuracy averages are divided by their own counts, not by the fighter count, and are
  // printed with a percent sign.
  row.percent(floorDiv(g.accuracySum, g.accuracyCount));
  row.percent(floorDiv(g.accuracy2Sum, g.accuracy2Count));
  page.writeLine(row.finish());
}

void writeClanTitle(platform::OutputStream& page, const ClanTotals& clan) {
  page.writeLine("<tr><td colspan='10'>" + htmlText(clan.name) + "</td></tr>");
}

}  // namespace

bool writeClanPage(const AnalysisRun& run, const OutputSet& outputs,
                   platform::OutputFiles& files) {
  platform::OutputStream page =
      openPage(files, outputs.clanPage, platform::OutputFile::Mode::kCreate);
  writeSubPageHead(page, "Statystyka podsumowująca klany"_cp1250);

  page.writeLine(
      "<table><tr><td colspan='10'>Statystyki grup graczy - podział na rodzaj broni:</td></tr>"_cp1250);
  page.writeLine(kGroupHeader);
  for (const ClanTotals& clan : run.clanTotals) {
    writeClanTitle(page, clan);
    // Kind 0, which the CSV table names "brak", gets no row, so the rows start at kind 1.
    for (int kind = 1; kind < kWeaponKindCount; ++kind) {
      writeGroupRow(page, weaponKindNames()[kind], clan.weaponGroups[kind]);
    }
  }
  page.writeLine("</table>");

  page.writeLine(
      "<table><tr><td colspan='10'>Statystyki grup graczy - podział na rasę:</td></tr>"_cp1250);
  page.writeLine(kGroupHeader);
  for (const ClanTotals& clan : run.clanTotals) {
    writeClanTitle(page, clan);
    for (int r = 0; r < kRaceCount; ++r) writeGroupRow(page, races()[r].displayName, clan.raceGroups[r]);
  }
  page.writeLine("</table>");

  writeSubPageFoot(page);
  // The result of close is the only success check for the whole page; the writes before it are not
  // checked one by one.
  return page.close();
}

}  // namespace obleg::analyzer
