/*
 * Writes the closing part of the summary page, and builds the war medal list from the same medal
 * rows. writeSummaryClosingTables opens the page for appending, so the earlier parts must already
 * be written. It then calls the section writers in a fixed order: medals, locations when an arena
 * was seen, players followed by their explanation, mobs when a mob siege was seen, clans, and in
 * the full mode races and weapon kinds, then the counters and the foot. The players', mobs' and
 * clans' tables open through tableOpening with the ids the page's script looks up. Every value
 * comes from a finished AnalysisRun, which is only read here.
 */
#include "analyzer/writing/summary_closing.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "analyzer/base/polish_literal.h"
#include "analyzer/base/arithmetic.h"
#include "analyzer/stats/run_totals.h"
#include "analyzer/base/sort.h"
#include "analyzer/base/report_text.h"
#include "analyzer/writing/fighter_page_name.h"
#include "analyzer/writing/page_format.h"
#include "analyzer/writing/page_frame.h"
#include "analyzer/writing/summary_table_ids.h"

namespace obleg::analyzer {

namespace {

// The opening tag of a closing table the page's script finds by its id; `rest`
// follows the id's value, from its closing quote on.
std::string tableOpening(std::string_view id, std::string_view rest) {
  // Only the opening quote is written here, so every `rest` must begin with the quote that closes
  // the id; each caller's literal starts with "'".
  std::string tag = "<table id='";
  tag += id;
  tag += rest;
  return tag;
}

// One row of the medal table: its title, the line under it (none for the
// critical hits) and what follows the value.
struct MedalLine {
  // Index into the MedalTable; both writeMedals and warMedals read the holder and the value from
  // this row.
  int row;
  std::string_view title;
  std::string_view note;
  std::string_view suffix;
};

// The order of this array is the order of the medal table on the page and of warMedals' output, so
// reordering it changes both.
constexpr MedalLine kNamedMedals[] = {
    {kMedalKills, "Łowca głów"_cp1250, "najwięcej zabitych graczy"_cp1250, " zabitych graczy"},
    {kMedalDamageVsPlayers, "Gladiator", "największy dmg na graczach"_cp1250, " obrażeń"_cp1250},
    {kMedalMobKills, "Myśliwy"_cp1250, "najwięcej zabitych mobów"_cp1250, " zabitych mobów"_cp1250},
    {kMedalDamageVsMobs, "Niszczyciel", "najwiekszy dmg na mobach", " obrażeń"_cp1250},
    {kMedalReputationGained, "Zdobywca", "najwięcej zdobytej reputacji"_cp1250, " zdobytej repy"},
    {kMedalReputationLost, "Dawca repy", "najwięcej sraconej repy"_cp1250, " straconej repy"},
    {kMedalAgility, "Zwinny jak kot", "największa zwinność"_cp1250, " zwinki"},
    {kMedalPerception, "Sokole oko", "największa spostrzegawczość"_cp1250, " sposta"},
    {kMedalDodges, "Mistrz uników"_cp1250, "najwięcej uników"_cp1250, " uników"_cp1250},
    {kMedalUpsetWins, "Nieustraszony", "wygrane z drużynami silnijszymi o 30%"_cp1250,
     " wygranych"},
    {kMedalKillStreak, "Killing Spree", "najwięcej zabitych graczy pozostając przy życiu"_cp1250,
     " zabitych"},
};
// Consecutive rows from kMedalFirstCritical; with an empty note and suffix the row shows just the
// title and the bare value.
constexpr MedalLine kCriticalMedals[] = {
    {kMedalFirstCritical + 0, "Biała 2h"_cp1250, "", ""},
    {kMedalFirstCritical + 1, "Biała 1h"_cp1250, "", ""},
    {kMedalFirstCritical + 2, "Palna 1h", "", ""},
    {kMedalFirstCritical + 3, "Palna 2h", "", ""},
    {kMedalFirstCritical + 4, "Dystans", "", ""},
};

void writeMedals(platform::OutputStream& page, const MedalTable& medals) {
  page.writeLine("<br>");
  page.writeLine("<a name='tabelka_top'></a>");
  page.writeLine(
      "<table><thead><tr><th colspan='3'>Tabelka odznaczeń</th></tr><tr><th>Medal</th>"
      "<th>Odznaczeni</th><th>Wartość</th></tr></thead>"_cp1250);
  page.writeLine("<tbody>");
  // Title, note and suffix are appended as they are, while the holder text goes through
  // appendHtmlText; only a non-empty note adds a line break and a second line under the title.
  auto writeMedal = [&](const MedalLine& line) {
    const NamedValue& medal = medals[line.row];
    std::string text = "<tr><td>";
    text += line.title;
    if (!line.note.empty()) {
      text += "<br>";
      text += line.note;
    }
    text += "</td><td>";
    appendHtmlText(text, medal.text);
    text += "</td><td>";
    text += intText(medal.value);
    text += line.suffix;
    text += "</td></tr>";
    page.writeLine(text);
  };
  for (const MedalLine& line : kNamedMedals) writeMedal(line);
  // A heading row splits the named medals from the critical ones; writeMedal draws the same
  // three-column row for both groups.
  page.writeLine("<tr><td colspan='3'>Ciosy krytyczne</td></tr>");
  for (const MedalLine& line : kCriticalMedals) writeMedal(line);
  page.writeLine(
      "<tr><td colspan = 3>* uniki -> tylko uniki, nie chybione = 'wykonuje serię zwodów'"
      "</td></tr>"_cp1250);
  page.writeLine("</tbody></table>");
}

void writeLocations(platform::OutputStream& page, const AnalysisRun& run) {
  page.writeLine("<br>");
  page.writeLine("<a name='tabelka_lokacji'></a>");
  page.writeLine(
      "<table><thead><tr><th colspan='3'>Tabelka lokacji</th></tr><tr><th>Lokacja</th>"
      "<th>Odznaczeni</th><th>Obrażenia</th></tr></thead>"_cp1250);
  page.writeLine("<tbody>");
  // One row per location slot, its name taken by the same index from locationNames, even for a
  // slot where nobody dealt damage; the test shows such a slot with "brak" and 0.
  for (int slot = 0; slot < kLocationCount; ++slot) {
    const NamedValue& best = run.locationBest[slot];
    std::string text = "<tr><td>";
    text += locationNames()[slot];
    text += "</td><td>";
    appendHtmlText(text, best.text);
    text += "</td><td>";
    text += intText(best.value);
    text += " zadanego dmg</td></tr>";
    page.writeLine(text);
  }
  page.writeLine("</tbody></table>");
}

std::string_view weaponKindName(int kind) {
  // A kind outside 0 to kWeaponKindCount - 1 shows the name at index 0, the same as kind 0.
  return (kind >= 0 && kind < kWeaponKindCount) ? weaponKindNames()[kind] : weaponKindNames()[0];
}

// Dodges as a share of the attacks aimed at the fighter, rounded down.
int64_t dodgePercent(const PlayerTotals& e) {
  // No dodges gives 0 before any division is made. Example: 29 dodges, 21 hits taken and 29
  // evasions give 2900 / 50 = 58.
  if (e.dodges <= 0) return 0;
  return floorDiv(e.dodges * 100, e.hitsTaken + e.evasions);
}

// The cells must match the header chosen in writePlayers: 22 in the full mode, 14 in the short
// one. Each `if (full)` here adds a column the short header lacks.
std::string playerRow(const PlayerTotals& e, int64_t number, bool full, const OutputSet& outputs) {
  Row row;
  row.cell(number);
  if (full) {
    // Only the full report links the nick to the fighter's page. The href comes from
    // fighterPageHref, so the nick x/y links to x_y.html, and two entries with the same nick link
    // to one page.
    row.cell("<a href='" + fighterPageHref(outputs, e.name, e.race) + "'>" +
             fighterLinkText(e.name, e.race) + "</a>");
  } else {
    row.cell(fighterLinkText(e.name, e.race));
  }
  row.cell(e.damage).cell(e.kills).cell(e.damageVsMobs).cell(e.mobKills).cell(e.siegeCount);
  row.cell(e.reputation).cell(e.averageDamage).cell(e.bestDamage);
  // Damage per round divides by the rounds fought, not by the rounds survived shown just before
  // it. For example, 300 damage over 7 rounds gives 42, and zero rounds give 0, as the test rows
  // show.
  if (full) row.cell(e.roundsSurvived).cell(floorDiv(e.damage, e.roundsFought));
  // Agility and perception are sums over sieges, shown here as per-siege averages: 41 over 2
  // sieges gives 20.
  row.cell(floorDiv(e.agility, e.siegeCount)).cell(floorDiv(e.perception, e.siegeCount));
  if (full) row.percent(e.accuracy).percent(e.accuracy2);
  // Only the first character of the race text is shown, as it is held.
  row.text(firstHeldCharacter(e.raceText));
  if (full) row.cell(e.evasions).percent(dodgePercent(e));
  row.text(e.clan);
  if (full) row.text(e.weapon).cell(weaponKindName(e.weaponKind));
  return row.finish();
}

// The players' table: every registry entry with a race, by damage.
void writePlayers(platform::OutputStream& page, const AnalysisRun& run, bool full,
                  const OutputSet& outputs) {
  page.writeLine("<br>");
  page.writeLine("<a name='Pods_graczy'></a>");
  page.writeLine("<br>");
  if (full) {
    page.writeLine(
        tableOpening(kPlayersTableId,
                     "' class='tableWithFloatingHeader'><thead><tr><th colspan='22'>"
                     "Podsumowanie graczy: (posegregowani według zadanego dmg)</th></tr>"_cp1250));
    page.writeLine(
        "<tr><th>lp.</th><th>nick</th><th>dmg</th><th>zabici</th><th>dmg moby</th>"
        "<th>zab moby</th><th>oblegi</th><th>rep</th><th>śr. dmg</th><th>naj dmg</th>"
        "<th>rundy</th><th>dmg na runde</th><th>śr zwina</th><th>śr spost</th>"
        "<th>celność</th><th>cel2</th><th>rasa</th><th>uników</th><th>uniki%</th>"
        "<th>klan</th><th>broń</th><th>rodzaj</th></tr></thead>"_cp1250);
  } else {
    page.writeLine(
        tableOpening(kPlayersTableId,
                     "' class='tableWithFloatingHeader'><thead><tr><th colspan='14'>"
                     "Podsumowanie graczy: (posegregowani według zadanego dmg)</th></tr>"_cp1250));
    page.writeLine(
        "<tr><th>lp.</th><th>nick</th><th>dmg</th><th>zabici</th><th>dmg moby</th>"
        "<th>zabite moby</th><th>oblegi</th><th>rep</th><th>śr. dmg</th><th>naj dmg</th>"
        "<th>śr zwina</th><th>śr spost</th><th>rasa</th><th>klan</th></tr></thead>"_cp1250);
  }
  page.writeLine("<tbody>");
  int64_t number = 1;
  // sortIndex is walked from its end, so the rows come out with the most damage first. Entries
  // with race -1 are skipped and take no number, so the numbers stay consecutive.
  for (auto it = run.sortIndex.rbegin(); it != run.sortIndex.rend(); ++it) {
    const PlayerTotals& e = run.playerTotals[static_cast<size_t>(*it)];
    // The table body is left open here. writeExplanation adds the last row and closes both the
    // body and the table, so it must run right after this function.
    if (e.race != -1) page.writeLine(playerRow(e, number++, full, outputs));
  }
}

void writeExplanation(platform::OutputStream& page, bool full) {
  // The colspan must equal the players' table width, 22 or 14, so `full` must be the same value
  // passed to writePlayers.
  page.writeLine(full ? "<tr><td colspan=22><br>Objaśnienie powyższej tabelki:<br>"_cp1250
                      : "<tr><td colspan=14><br>Objaśnienie powyższej tabelki:<br>"_cp1250);
  // Both modes write the same explanation lines, including those for columns that only the full
  // table has.
  static constexpr std::string_view kLines[] = {
      "dmg -> obrażenia zadane w czasie walk (gracze + moby)<br>"_cp1250,
      "zabici -> liczba wampirów zabitych osób przez gracza<br>"_cp1250,
      "dmg mob -> obrażenia zadane przeciwko mobom<br>"_cp1250,
      "zab moby -> liczba mobów zabitych przez gracza<br>"_cp1250,
      "oblegi -> w ilu oblężeniach wystąpił gracz<br>"_cp1250,
      "rep -> bilans reputacji<br>",
      "śr. dmg -> prosta średnia dmg / oblegi<br>"_cp1250,
      "naj dmg -> największy dmg zadany w oblężeniu<br>"_cp1250,
      "rundy -> liczba przeżytych rund (to nie jest liczba rund w których dana osoba "
      "atakowała)<br>"_cp1250,
      "dmg na runde -> średni dmg gracza na rundę w której żył, niekoniecznie wyprowadzał w "
      "niej ataki<br>np. zablokowany w przypadku Grozy<br>"_cp1250,
      "śr zwina -> średnia zwinnośc gracza w oblężeniach<br>"_cp1250,
      "śr spost -> średnia spostrzegawczośc gracza w oblężeniach<br>"_cp1250,
      "celnośc -> celnośc gracza (liczba trafień / liczba wyprowadzonych ataków)<br>"_cp1250,
      "cel2 -> rzeczywista celnośc gracza (liczba trafień / liczba ataków którzych "
      "przeciwnik nie uniknął)<br>"_cp1250,
      "rasa -> rasa gracza, pierwsza litera<br>",
      "uników -> liczba uników - liczone zarówno uniki jak i chybione ataki przeciwnika<br>"_cp1250,
      "uniki% -> % uniknietych ataków - tylko uniki, nie chybione przeciwnika (liczba uników "
      "/ liczba atakow wyprowadzonych w gracza)<br>"_cp1250,
      "klan -> klan gracza<br>",
      "broń -> broń użyta w ostatnim oblężęniu<br>"_cp1250,
      "rodzaj -> rodzaj powyższej broni<br>"_cp1250,
      "</td></tr></tbody>",
      "</table><br>",
  };
  for (std::string_view line : kLines) page.writeLine(line);
}

std::string range(const PlayerTotals& e, int slot) {
  // kNoStatMin marks a minimum that was never recorded, and it shows as 0. The maximum is printed
  // as stored, so a stat never seen reads 0-0.
  const int64_t low = e.statMin[slot] == kNoStatMin ? 0 : e.statMin[slot];
  return intText(low) + "-" + intText(e.statMax[slot]);
}

void writeMobs(platform::OutputStream& page, const AnalysisRun& run) {
  page.writeLine(
      tableOpening(kMobsTableId,
                   "' class='tableWithFloatingHeader'><thead><tr><th colspan='10'>"
                   "Podsumowanie mobów: (posegregowane według zadanego dmg)</th></tr>"_cp1250));
  page.writeLine(
      "<tr><th>lp.</th><th>nazwa</th><th>dmg</th><th>zabici gracze</th><th>walki</th>"
      "<th>śr. dmg</th><th>naj dmg</th><th>życie zakres</th><th>zwina zakres</th>"
      "<th>spost zakres</th></tr></thead>"_cp1250);
  page.writeLine("<tbody>");
  int64_t number = 1;
  // The order by damage is the same as in the players' table, but only race -1 entries are kept. A
  // player whose race was not matched is therefore listed here among the mobs.
  for (auto it = run.sortIndex.rbegin(); it != run.sortIndex.rend(); ++it) {
    const PlayerTotals& e = run.playerTotals[static_cast<size_t>(*it)];
    if (e.race != -1) continue;
    Row row;
    row.cell(number++).text(e.name).cell(e.damage).cell(e.kills).cell(e.siegeCount);
    row.cell(e.averageDamage).cell(e.bestDamage);
    row.cell(range(e, kStatLife)).cell(range(e, kStatAgility)).cell(range(e, kStatPerception));
    page.writeLine(row.finish());
  }
  page.writeLine("</td></tr>");
  page.writeLine("</table><br>");
}

// Clans ranked by wins, most first; equal wins in the order the sort leaves.
void writeClans(platform::OutputStream& page, const AnalysisRun& run, bool full,
                const OutputSet& outputs) {
  // keys holds each clan's wins and order its index. sortWithCompanion sorts keys and carries
  // order along, so walking order backwards gives the most wins first. Example from the test: wins
  // 1, 3, 1, 0, 2 give K1, K4, then K0 and K2.
  const auto count = static_cast<size_t>(run.clanCount());
  std::vector<int64_t> keys(count);
  std::vector<int64_t> order(count);
  for (size_t i = 0; i < count; ++i) {
    keys[i] = run.clanTotals[i].won;
    order[i] = static_cast<int64_t>(i);
  }
  sortWithCompanion(keys, order);

  page.writeLine("<br>");
  if (full) {
    page.writeLine(tableOpening(kClansTableId,
                   "'><thead><tr><th colspan='9'>Podsumowanie klanów:</th></tr>"_cp1250));
    page.writeLine(
        "<tr><th>lp.</th><th>nazwa</th><th>wygrane</th><th>przegrane</th><th>dmg zadane</th>"
        "<th>otrzymane</th><th>zabici</th><th>średnia zwina</th><th>spost</th></tr></thead>"_cp1250);
  } else {
    page.writeLine(tableOpening(kClansTableId,
                   "'><thead><tr><th colspan='7'>Podsumowanie klanów:</th></tr>"_cp1250));
    page.writeLine(
        "<tr><th>lp.</th><th>nazwa</th><th>wygrane</th><th>przegrane</th><th>zabici gracze</th>"
        "<th>zabite moby</th><th>bilans repy</th></tr></thead>");
  }
  page.writeLine("<tbody>");
  int64_t number = 1;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const ClanTotals& c = run.clanTotals[static_cast<size_t>(*it)];
    // Clans created for the mob side are skipped and take no number.
    if (c.createdForMobSide) continue;
    Row row;
    row.cell(number++);
    if (full) {
      // Every clan links to the same klany.html in the run's other folder, named with runNameText;
      // the clan name is passed through htmlText.
      row.cell("<a href='inne_" + outputs.runNameText + "/klany.html'>" + htmlText(c.name) + "</a>");
      row.cell(c.won).cell(c.lost).cell(c.damage).cell(c.damageTaken).cell(c.kills);
      // The full mode averages the clan's summed agility and perception over its fighters: 50 over
      // 3 gives 16.
      row.cell(floorDiv(c.agilitySum, c.fighterCount));
      row.cell(floorDiv(c.perceptionSum, c.fighterCount));
    } else {
      row.text(c.name).cell(c.won).cell(c.lost).cell(c.kills).cell(c.mobKills);
      row.cell(c.reputationSum);
    }
    page.writeLine(row.finish());
  }
  page.writeLine("</tbody></table>");
}

// Every registry entry whose race text holds the race's match fragment counts
// for that race, mobs included, whatever its race index says.
void writeRaces(platform::OutputStream& page, const AnalysisRun& run) {
  page.writeLine("</table><br>");
  page.writeLine("<br>");
  page.writeLine("<table><tr><td colspan='7'>Podsumowanie ras:</td></tr>");
  page.writeLine(
      "<tr><td>nazwa</td><td>śr. dmg</td><td>zabici</td><td>średnia zwina</td><td>spost</td>"
      "<td>celność</td><td>celność2</td></tr>"_cp1250);
  // For each race, every entry whose race text contains the race's fragment anywhere is pooled. An
  // entry whose text holds several fragments therefore counts for each of those races.
  for (const Race& race : races()) {
    int64_t damage = 0, agility = 0, perception = 0, kills = 0, accuracy = 0, accuracy2 = 0;
    int64_t count = 0;
    for (const PlayerTotals& e : run.playerTotals) {
      if (e.raceText.find(race.matchFragment) == std::string::npos) continue;
      // Each entry adds its per-siege averages, and the sums are then averaged over the entries.
      // For example, 90 over 2 sieges and 31 over 1 give 45 and 31, so (45 + 31) / 2 = 38. Kills
      // are summed, not averaged.
      damage += floorDiv(e.damage, e.siegeCount);
      agility += floorDiv(e.agility, e.siegeCount);
      perception += floorDiv(e.perception, e.siegeCount);
      kills += e.kills;
      accuracy += e.accuracy;
      accuracy2 += e.accuracy2;
      ++count;
    }
    Row row;
    // A race that no entry matched has count 0, and its row then shows zeros, as the test expects.
    row.cell(race.displayName).cell(floorDiv(damage, count)).cell(kills);
    row.cell(floorDiv(agility, count)).cell(floorDiv(perception, count));
    row.percent(floorDiv(accuracy, count)).percent(floorDiv(accuracy2, count));
    page.writeLine(row.finish());
  }
  page.writeLine("</table>");
  page.writeLine("</table><br>");
}

void writeWeaponKinds(platform::OutputStream& page, const AnalysisRun& run) {
  page.writeLine("<br>");
  page.writeLine("<table><tr><td colspan='7'>Podsumowanie rodzajów broni:</td></tr>"_cp1250);
  page.writeLine(
      "<tr><td>nazwa</td><td>dmg zadany</td><td>śr dmg</td><td>dmg otrzymany</td>"
      "<td>zabici przez</td><td>celność</td><td>celność2</td></tr>"_cp1250);
  // Kind 0 is left out; its name is the one weaponKindName falls back to.
  for (int kind = 1; kind < kWeaponKindCount; ++kind) {
    const GroupStats& g = run.weaponKindTotals[kind];
    Row row;
    row.cell(weaponKindNames()[kind]).cell(g.damage).cell(floorDiv(g.damage, g.count));
    row.cell(g.damageTaken).cell(g.kills);
    // Each accuracy is averaged over its own count, kept apart from the count used for the average
    // damage.
    row.percent(floorDiv(g.accuracySum, g.accuracyCount));
    row.percent(floorDiv(g.accuracy2Sum, g.accuracy2Count));
    page.writeLine(row.finish());
  }
  page.writeLine("</table>");
}

void writeCounters(platform::OutputStream& page, const AnalysisRun& run) {
  page.writeLine(std::string("<br>Walki między swoimi: "_cp1250) + intText(run.ownClanSiegeCount) +
                 "<br>");
  page.writeLine("<br>Walki z mobami: " + intText(run.mobSiegeCount) + "<br>");
  // Appended rather than constructed from the literal: clang 14 crashes on the latter.
  std::string valid;
  valid += "<br>Poprawnych raportów: "_cp1250;
  // siegeCount, the number of accepted reports, is set against the number of report files: 2 of 3
  // in the test.
  valid += intText(run.siegeCount) + " na " + intText(run.reportFiles.count());
  valid += " plików.<br>"_cp1250;
  page.writeLine(valid);
}

}  // namespace

bool writeSummaryClosingTables(const AnalysisRun& run, const RunOptions& options,
                               const OutputSet& outputs, platform::OutputFiles& files) {
  // Any mode other than kFull takes the short layout.
  const bool full = options.reportMode == ReportMode::kFull;
  // Append mode keeps the parts of the summary page that were written earlier in front of these
  // tables.
  platform::OutputStream page =
      openPage(files, outputs.summaryPage, platform::OutputFile::Mode::kAppend);
  writeMedals(page, run.medals);
  if (run.sawArena) writeLocations(page, run);
  writePlayers(page, run, full, outputs);
  writeExplanation(page, full);
  if (run.sawMobSiege) writeMobs(page, run);
  writeClans(page, run, full, outputs);
  if (full) {
    writeRaces(page, run);
    writeWeaponKinds(page, run);
  }
  writeCounters(page, run);
  // The embedded CRLF splits the foot into two lines, as the tests read them back.
  page.writeLine("</body>\r\n</html>");
  // Returns what closing the page reports; the declaration is nodiscard, so callers must check it.
  return page.close();
}

// Walks the same two arrays as writeMedals, so the list follows the table's order. Titles are
// converted from Windows-1250 to UTF-8, the holder goes through heldTextToUtf8, and the value is
// taken as it is.
std::vector<chronicle::WarMedal> warMedals(const MedalTable& medals) {
  std::vector<chronicle::WarMedal> out;
  auto add = [&](const MedalLine& line) {
    const NamedValue& medal = medals[static_cast<size_t>(line.row)];
    out.push_back({platform::windows1250ToUtf8(line.title), heldTextToUtf8(medal.text), medal.value});
  };
  for (const MedalLine& line : kNamedMedals) add(line);
  for (const MedalLine& line : kCriticalMedals) add(line);
  return out;
}

}  // namespace obleg::analyzer
