/*
 * Tests the summary page's closing tables by writing them for a small hand-built run and reading
 * the page back as lines. The fixture starts a fresh run and an output set named "abc" in a
 * temporary folder. add and addClan put entries into the registry, and write finishes the run and
 * calls writeSummaryClosingTables. section then cuts the body rows of one table out of the lines.
 * The tests compare whole rows, so a change to any column, its order or its formatting shows up
 * here.
 */
#include "analyzer/writing/summary_closing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/base/polish_literal.h"
#include "analyzer/stats/run_totals.h"
#include "analyzer/writing/fighter_page_name.h"
#include "analyzer/writing/summary_table_ids.h"
#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Not;

class SummaryClosing : public ::testing::Test {
 protected:
  void SetUp() override {
    initRun(run);
    // The run name "abc" appears in the expected links as gracze_abc and inne_abc.
    outputs = makeOutputSet(scratch.path(), "abc");
    // The fighter and other folders must exist before writing; one test also puts a fighter page
    // in the first.
    std::filesystem::create_directory(outputs.fighterFolder);
    std::filesystem::create_directory(outputs.otherFolder);
  }

  PlayerTotals& add(const std::string& name, int race, std::string_view raceText) {
    // findOrAddPlayer takes the nick together with the race, so one nick with two races gives two
    // entries. Every entry joins clan "Klan".
    const int index = findOrAddPlayer(run, name, race, "Klan");
    PlayerTotals& e = run.playerTotals[static_cast<size_t>(index)];
    e.raceText = raceText;
    return e;
  }

  ClanTotals& addClan(const std::string& name, int64_t won) {
    ClanTotals& c = run.clanTotals[static_cast<size_t>(findOrAddClan(run, name))];
    c.won = won;
    return c;
  }

  // Finishes the run, writes the closing part and returns the page's lines.
  std::vector<std::string> write(ReportMode reportMode) {
    // finishRun must run before writing, as the writer's declaration requires. The tests set raw
    // totals and leave the derived ones, such as averages and accuracies, to it.
    finishRun(run);
    RunOptions options;
    options.reportMode = reportMode;
    platform::DiskOutputFiles files;
    EXPECT_TRUE(writeSummaryClosingTables(run, options, outputs, files));
    return readCrLfLines(outputs.summaryPage);
  }

  // The rows between a heading line that contains `heading` and the next line
  // that starts with `end`.
  static std::vector<std::string> section(const std::vector<std::string>& lines,
                                          std::string_view heading, std::string_view end) {
    auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(heading) != std::string::npos;
    });
    std::vector<std::string> rows;
    // A missing heading yields no rows, so a comparison against the expected rows fails instead of
    // reading past the end.
    if (it == lines.end()) return rows;
    for (++it; it != lines.end() && !it->starts_with(end); ++it) {
      // Only body rows are kept; heading rows and colspan rows start differently and are dropped.
      if (it->starts_with("<tr><td>")) rows.push_back(*it);
    }
    return rows;
  }

  // A small registry: two listed players, an unlisted race-less player, an
  // identity seen in no accepted siege.
  void addPlayers() {
    // Ala's numbers trace through the full row: 300 over 7 fought rounds is 42 per round, 41 and
    // 31 over 2 sieges are 20 and 15, and 300 over 2 sieges gives the average of 150.
    PlayerTotals& ala = add("Ala", 0, "SSAK");
    ala.damage = 300;
    ala.kills = 3;
    ala.damageVsMobs = 40;
    ala.mobKills = 1;
    ala.siegeCount = 2;
    ala.reputation = -5;
    ala.bestDamage = 200;
    ala.roundsSurvived = 9;
    ala.roundsFought = 7;
    ala.agility = 41;
    ala.perception = 31;
    ala.hits = 3;
    ala.attacks = 8;
    ala.attacksNotDodged = 6;
    ala.hitsTaken = 21;
    ala.evasions = 29;
    ala.dodges = 29;  // 29 of 50 aimed attacks: 58, in exact arithmetic
    ala.weapon = "Miecz";
    ala.weaponKind = 2;
    // The slash in the nick checks the file name in the link, x_y.html.
    PlayerTotals& slash = add("x/y", 3, "KULTYSTA");
    slash.damage = 500;
    slash.siegeCount = 1;
    PlayerTotals& elf = add("Zed", -1, "ELF");  // no race matched: not a player row
    elf.damage = 1000;
    elf.siegeCount = 1;
    elf.statMin[kStatLife] = 150;
    elf.statMax[kStatLife] = 180;
    // Nobody has a race but no totals, so it is listed last, with zeros.
    add("Nobody", 1, "ŁAPACZ MYŚLI"_iso);
  }

  TempFolder scratch;
  OutputSet outputs;
  AnalysisRun run;
};

TEST_F(SummaryClosing, FullReportListsPlayersByDamageWithLinks) {
  addPlayers();
  // The same nick with two races: two rows, one page.
  add("Twin", 0, "SSAK").damage = 2;
  add("Twin", 4, "POTĘPIONY"_iso).damage = 1;
  // A fighter page with known content checks, further down, that writing the closing tables leaves
  // fighter pages untouched.
  std::ofstream(fighterPagePath(outputs, "Ala"), std::ios::binary) << "blok\r\n";
  run.sawMobSiege = true;

  const auto lines = write(ReportMode::kFull);
  // The players' rows end at the explanation row, which starts with its colspan cell.
  const auto players = section(lines, "<th colspan='22'>Podsumowanie graczy", "<tr><td colspan=22>");
  // The rows are ordered by damage: 500, 300, 2, 1, 0. Zed, with 1000, is absent because its race
  // is -1.
  const std::string expected[] = {
      "<tr><td>1</td><td><a href='gracze_abc/x_y.html'>x/y</a></td><td>500</td><td>0</td>"
      "<td>0</td><td>0</td><td>1</td><td>0</td><td>500</td><td>0</td><td>0</td><td>0</td>"
      "<td>0</td><td>0</td><td>0%</td><td>0%</td><td>K</td><td>0</td><td>0%</td><td>Klan</td>"
      "<td></td><td>brak</td></tr>",
      std::string("<tr><td>2</td><td><a href='gracze_abc/Ala.html'>Ala</a></td><td>300</td>"
                  "<td>3</td><td>40</td><td>1</td><td>2</td><td>-5</td><td>150</td><td>200</td>"
                  "<td>9</td><td>42</td><td>20</td><td>15</td><td>38%</td><td>50%</td><td>S</td>"
                  "<td>29</td><td>58%</td><td>Klan</td><td>Miecz</td><td>") +
          std::string("biała 1h"_iso) + "</td></tr>",
      "<tr><td>3</td><td><a href='gracze_abc/Twin.html'>Twin</a></td><td>2</td><td>0</td>"
      "<td>0</td><td>0</td><td>0</td><td>0</td><td>0</td><td>0</td><td>0</td><td>0</td>"
      "<td>0</td><td>0</td><td>0%</td><td>0%</td><td>S</td><td>0</td><td>0%</td><td>Klan</td>"
      "<td></td><td>brak</td></tr>",
      "<tr><td>4</td><td><a href='gracze_abc/Twin.html'>Twin</a></td><td>1</td><td>0</td>"
      "<td>0</td><td>0</td><td>0</td><td>0</td><td>0</td><td>0</td><td>0</td><td>0</td>"
      "<td>0</td><td>0</td><td>0%</td><td>0%</td><td>P</td><td>0</td><td>0%</td><td>Klan</td>"
      "<td></td><td>brak</td></tr>",
      "<tr><td>5</td><td><a href='gracze_abc/Nobody.html'>Nobody</a></td><td>0</td><td>0</td>"
      "<td>0</td><td>0</td><td>0</td><td>0</td><td>0</td><td>0</td><td>0</td><td>0</td>"
      "<td>0</td><td>0</td><td>0%</td><td>0%</td><td>\xA3</td><td>0</td><td>0%</td>"
      "<td>Klan</td><td></td><td>brak</td></tr>",
  };
  EXPECT_THAT(players, ElementsAreArray(expected));

  // The mobs' table lists every race-less entry, the unmatched player first.
  const auto mobs = section(lines, "Podsumowanie mob", "</td></tr>");
  // The count fixes how many race-less entries the finished run holds, with Zed first on its 1000
  // damage.
  ASSERT_EQ(mobs.size(), 19u);
  // Zed's life range comes from its stored minimum and maximum; its agility and perception slots
  // were never set and read 0-0.
  EXPECT_EQ(mobs[0],
            "<tr><td>1</td><td>Zed</td><td>1000</td><td>0</td><td>1</td><td>1000</td><td>0</td>"
            "<td>150-180</td><td>0-0</td><td>0-0</td></tr>");

  // The fighter pages' feet are a step of their own (writeFighterPageFeet).
  EXPECT_EQ(TempFolder::read(fighterPagePath(outputs, "Ala")), "blok\r\n");
  EXPECT_FALSE(std::filesystem::exists(fighterPagePath(outputs, "Twin")));

  // The page ends with the foot's two lines.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "</body>");
  EXPECT_EQ(lines.back(), "</html>");
  EXPECT_THAT(lines, Contains("<table><tr><td colspan='7'>Podsumowanie ras:</td></tr>"));
}

TEST_F(SummaryClosing, ShortReportDropsLinksAndColumnsButExplainsThemAll) {
  addPlayers();
  // The clan's reputation sum shows in the short table's last column.
  addClan("Klan", 2).reputationSum = -4;
  // With no mob siege, and sawArena left unset, neither the mobs' nor the locations' table is
  // written.
  run.sawMobSiege = false;

  const auto lines = write(ReportMode::kShort);
  const auto players = section(lines, "<th colspan='14'>Podsumowanie graczy", "<tr><td colspan=14>");
  const std::string expected[] = {
      "<tr><td>1</td><td>x/y</td><td>500</td><td>0</td><td>0</td><td>0</td><td>1</td><td>0</td>"
      "<td>500</td><td>0</td><td>0</td><td>0</td><td>K</td><td>Klan</td></tr>",
      "<tr><td>2</td><td>Ala</td><td>300</td><td>3</td><td>40</td><td>1</td><td>2</td>"
      "<td>-5</td><td>150</td><td>200</td><td>20</td><td>15</td><td>S</td><td>Klan</td></tr>",
      "<tr><td>3</td><td>Nobody</td><td>0</td><td>0</td><td>0</td><td>0</td><td>0</td><td>0</td>"
      "<td>0</td><td>0</td><td>0</td><td>0</td><td>\xA3</td><td>Klan</td></tr>",
  };
  EXPECT_THAT(players, ElementsAreArray(expected));
  // The short report still explains the full table's columns, including the weapon kind line.
  EXPECT_THAT(lines, Contains("rodzaj -> rodzaj powy\xBFszej broni<br>"));
  EXPECT_THAT(section(lines, "Podsumowanie klan", "</tbody>"),
              ElementsAreArray(std::vector<std::string>{
                  "<tr><td>1</td><td>Klan</td><td>2</td><td>0</td><td>0</td><td>0</td>"
                  "<td>-4</td></tr>"}));
  // Races appear only in the full mode, while mobs and locations are turned off by the run's
  // flags.
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("Podsumowanie ras"), std::string::npos);
    EXPECT_EQ(line.find("Podsumowanie mob"), std::string::npos);
    EXPECT_EQ(line.find("Tabelka lokacji"), std::string::npos);
  }
}

// A table the page's script treats apart: its id, and what follows the id's
// quote on the table's first line.
struct TableWithId {
  // The id is a plain pointer joined with std::string; rest is compared as given.
  const char* id;
  std::string_view rest;
};

// Each table opens with its id, and each id is on the page once.
void expectTablesWithIds(const std::vector<std::string>& lines,
                         std::initializer_list<TableWithId> tables) {
  for (const TableWithId& table : tables) {
    const std::string attribute = std::string("id='") + table.id + "'";
    const auto count = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(attribute) != std::string::npos;
    });
    // Exactly one line holding the id attribute means each id appears once on the page.
    EXPECT_EQ(count, 1) << table.id;
    const std::string opening = std::string("<table id='") + table.id + std::string(table.rest);
    // The opening line must start with the id and the expected rest, so a changed class or colspan
    // fails here.
    EXPECT_THAT(lines, Contains(::testing::StartsWith(opening))) << opening;
  }
}

TEST_F(SummaryClosing, FullReportTablesThePageScriptTreatsApartOpenWithTheirIds) {
  addPlayers();
  addClan("Klan", 1);
  run.sawMobSiege = true;
  // With a mob siege in the full mode, all three tables with ids are expected.
  expectTablesWithIds(
      write(ReportMode::kFull),
      {{kPlayersTableId,
        "' class='tableWithFloatingHeader'><thead><tr><th colspan='22'>Podsumowanie graczy"},
       {kMobsTableId,
        "' class='tableWithFloatingHeader'><thead><tr><th colspan='10'>Podsumowanie mob"},
       {kClansTableId, "'><thead><tr><th colspan='9'>Podsumowanie klan"}});
}

TEST_F(SummaryClosing, ShortReportTablesThePageScriptTreatsApartOpenWithTheirIds) {
  addPlayers();
  addClan("Klan", 1);
  run.sawMobSiege = false;
  const auto lines = write(ReportMode::kShort);
  expectTablesWithIds(
      lines,
      {{kPlayersTableId,
        "' class='tableWithFloatingHeader'><thead><tr><th colspan='14'>Podsumowanie graczy"},
       {kClansTableId, "'><thead><tr><th colspan='7'>Podsumowanie klan"}});
  // Without a siege against mobs there is no mobs' table, so no table of that id.
  for (const std::string& line : lines) EXPECT_EQ(line.find(kMobsTableId), std::string::npos);
}

TEST_F(SummaryClosing, ClansAreRankedByWinsThroughTheSortAndMobClansAreLeftOut) {
  // Wins 1, 3, 1, 0, 2: the sort leaves K0 above K2 among the equal wins.
  addClan("K0", 1);
  // K1 gets the most wins and the only non-zero details: agility 50 and perception 31 over 3
  // fighters give 16 and 10.
  ClanTotals& k1 = addClan("K1", 3);
  k1.agilitySum = 50;
  k1.perceptionSum = 31;
  k1.fighterCount = 3;
  k1.damage = 900;
  k1.lost = 1;
  addClan("K2", 1);
  // K3 is a mob-side clan, so it is left out, and the numbering has no gap where it would have
  // been.
  addClan("K3", 0).createdForMobSide = true;
  addClan("K4", 2);

  const auto lines = write(ReportMode::kFull);
  // The other clans have only their wins set, so every other cell of their rows is 0.
  auto row = [](int number, const std::string& name, int won) {
    return "<tr><td>" + std::to_string(number) + "</td><td><a href='inne_abc/klany.html'>" + name +
           "</a></td><td>" + std::to_string(won) +
           "</td><td>0</td><td>0</td><td>0</td><td>0</td><td>0</td><td>0</td></tr>";
  };
  EXPECT_THAT(section(lines, "<th colspan='9'>Podsumowanie klan", "</tbody>"),
              ElementsAreArray(std::vector<std::string>{
                  "<tr><td>1</td><td><a href='inne_abc/klany.html'>K1</a></td>"
                                "<td>3</td><td>1</td><td>900</td><td>0</td><td>0</td><td>16</td>"
                                "<td>10</td></tr>",
                                row(2, "K4", 2), row(3, "K0", 1), row(4, "K2", 1)}));
}

TEST_F(SummaryClosing, RacesGatherEntriesByTheirRaceTextAndCountersCloseThePage) {
  PlayerTotals& odd = add("Odd", -1, "WŁADCA ZWIERZĄT"_iso);  // counted although race is -1
  odd.damage = 90;
  odd.siegeCount = 2;
  odd.kills = 1;
  odd.agility = 21;
  odd.perception = 11;
  odd.hits = 1;
  odd.attacks = 2;
  odd.attacksNotDodged = 1;
  // Ewa's race text holds the fragment after another word, so matching by substring still counts
  // her.
  PlayerTotals& ewa = add("Ewa", 2, "Pani WŁADCA ZWIERZĄT"_iso);
  ewa.damage = 31;
  ewa.siegeCount = 1;
  ewa.kills = 2;
  ewa.agility = 7;
  ewa.perception = 4;
  ewa.hits = 1;
  ewa.attacks = 3;
  ewa.attacksNotDodged = 3;
  // The counters are set directly on the run: 2 accepted reports out of 3 files, and 1 fight
  // within the players' own clans.
  run.siegeCount = 2;
  run.ownClanSiegeCount = 1;
  run.reportFiles.names.push_back("1.htm");
  run.reportFiles.names.push_back("2.htm");
  run.reportFiles.names.push_back("3.htm");

  const auto lines = write(ReportMode::kFull);
  const auto raceRows = section(lines, "<tr><td>nazwa</td><td>śr. dmg"_iso, "</table>");
  // There is one row per race; only rows 2 and 4 are checked.
  ASSERT_EQ(raceRows.size(), 5u);
  // (45 + 31) / 2, kills 3, (10 + 7) / 2, (5 + 4) / 2, (50 + 33) / 2 %, (100 + 33) / 2 %
  EXPECT_EQ(raceRows[2], std::string("<tr><td>") + std::string("WŁADCA ZWIERZĄT"_iso) +
                             "</td><td>38</td><td>3</td><td>8</td><td>4</td><td>41%</td>"
                             "<td>66%</td></tr>");
  // A race that no entry matched still has a row, with all zeros.
  EXPECT_EQ(raceRows[4], std::string("<tr><td>") + std::string("POTĘPIONY"_iso) +
                             "</td><td>0</td><td>0</td><td>0</td><td>0</td><td>0%</td>"
                             "<td>0%</td></tr>");

  const std::string counters[] = {
      std::string("<br>Walki między swoimi: 1<br>"_iso),
      "<br>Walki z mobami: 0<br>",
      std::string("<br>Poprawnych raportów: 2 na 3 plików.<br>"_iso),
      "</body>",
      "</html>",
  };
  ASSERT_GE(lines.size(), 5u);
  // The last five lines are the three counters followed by the foot.
  EXPECT_THAT(std::vector<std::string>(lines.end() - 5, lines.end()), ElementsAreArray(counters));
}

TEST_F(SummaryClosing, MedalAndLocationRowsShowNamesValuesAndBrak) {
  PlayerTotals& ala = add("Ala", 0, "SSAK");
  // Ala and Bob tie on kills, so the medal names both of them.
  ala.kills = 4;
  // Damage at location 1 makes Ala the best there; location 0, with no damage, shows brak and 0.
  ala.damageByLocation[1] = 75;
  // A best critical stored with its weapon shows on the Dystans row as the holder with the weapon
  // in brackets.
  ala.bestCrit[5] = 12;
  ala.bestCritWeapon[5] = "Pilum";
  add("Bob", 0, "SSAK").kills = 4;
  // sawArena turns on the locations table, which has one row per slot, 16 in all.
  run.sawArena = true;

  const auto lines = write(ReportMode::kFull);
  EXPECT_THAT(lines, Contains(std::string("<tr><td>Łowca głów<br>najwięcej zabitych graczy</td>"
                                          "<td>Ala, Bob</td><td>4 zabitych graczy</td></tr>"_iso)));
  EXPECT_THAT(lines, Contains(std::string("<tr><td>Dawca repy<br>najwięcej sraconej repy</td>"
                                          "<td>brak</td><td>0 straconej repy</td></tr>"_iso)));
  EXPECT_THAT(lines, Contains("<tr><td>Dystans</td><td>Ala (Pilum)</td><td>12</td></tr>"));
  const auto locations = section(lines, "Tabelka lokacji", "</tbody>");
  ASSERT_EQ(locations.size(), 16u);
  EXPECT_EQ(locations[1], "<tr><td>Pustynia Rozpaczy</td><td>Ala</td><td>75 zadanego dmg</td></tr>");
  EXPECT_EQ(locations[0], std::string("<tr><td>Biała Wieża</td><td>brak</td>"
                                      "<td>0 zadanego dmg</td></tr>"_iso));
  // sawMobSiege stays unset, so there is no mobs' table.
  EXPECT_THAT(lines, Not(Contains(::testing::HasSubstr("Podsumowanie mob"))));
}

}  // namespace
}  // namespace obleg::analyzer
