/*
 * Checks the clan page end to end on disk. One clan has a single filled group, placed both under a
 * weapon kind and under a race, and a mob-side clan has nothing in it. The page's last lines are
 * compared whole with the expected tables, which also fixes the order of clans, weapon kinds and
 * races. The head is checked only for its title line.
 */
#include "analyzer/writing/clan_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "analyzer/base/polish_literal.h"
#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

using ::testing::ElementsAreArray;

TEST(ClanPage, EveryClanGetsBothGroupingsWithZerosForEmptyGroups) {
  TempFolder scratch;
  const OutputSet outputs = makeOutputSet(scratch.path(), "abc");
  std::filesystem::create_directory(outputs.otherFolder);
  AnalysisRun run;
  initRun(run);
  ClanTotals& klan = run.clanTotals[static_cast<size_t>(findOrAddClan(run, "Klan"))];
  // Weapon kind 2 becomes the second row of the first table, labelled biała 1h, because kind 0 has
  // no row.
  GroupStats& swords = klan.weaponGroups[2];
  // These sums give floored averages: damage 7/2 = 3, life 501/2 = 250, agility 41/2 = 20,
  // perception 30/2 = 15, accuracy 125/2 = 62% and 151/2 = 75%. Damage, kills and damage taken
  // appear as they are.
  swords = {.count = 2, .damage = 7, .agilitySum = 41, .perceptionSum = 30, .lifeSum = 501,
            .kills = 3, .damageTaken = 90, .accuracySum = 125, .accuracy2Sum = 151,
            .accuracyCount = 2, .accuracy2Count = 2};
  klan.raceGroups[0] = swords;
  // A clan made for the mob side still gets both groupings, filled with zeros.
  run.clanTotals[static_cast<size_t>(findOrAddClan(run, "Potwory"))].createdForMobSide = true;

  platform::DiskOutputFiles files;
  ASSERT_TRUE(writeClanPage(run, outputs, files));

  const auto lines = readCrLfLines(outputs.otherFolder / "klany.html");
  auto row = [](std::string_view label, std::string_view numbers) {
    return "<tr><td>" + std::string(label) + "</td><td>" + std::string(numbers);
  };
  // The page is expected in ISO-8859-2, even though the writer spells these texts as Windows-1250
  // literals.
  const std::string header =
      std::string("<tr><td>rodzaj</td><td>dmg zadane</td><td>śr dmg</td><td>dmg otrzymane</td>"
                  "<td>zabici</td><td>hp</td><td>zwina</td><td>spost</td><td>celność</td>"
                  "<td>celność2</td></tr>"_iso);
  const std::string zeros =
      "0</td><td>0</td><td>0</td><td>0</td><td>0</td><td>0</td><td>0</td><td>0%</td><td>0%</td></tr>";
  const std::string filled = "7</td><td>3</td><td>90</td><td>3</td><td>250</td><td>20</td>"
                             "<td>15</td><td>62%</td><td>75%</td></tr>";
  const std::vector<std::string> body = {
      std::string("<table><tr><td colspan='10'>Statystyki grup graczy - podział na rodzaj "
                  "broni:</td></tr>"_iso),
      header,
      "<tr><td colspan='10'>Klan</td></tr>",
      row("biała 2h"_iso, zeros), row("biała 1h"_iso, filled), row("palna 1h", zeros),
      row("palna 2h", zeros), row("dystans", zeros),
      "<tr><td colspan='10'>Potwory</td></tr>",  // a mob clan is listed here
      row("biała 2h"_iso, zeros), row("biała 1h"_iso, zeros), row("palna 1h", zeros),
      row("palna 2h", zeros), row("dystans", zeros),
      "</table>",
      std::string("<table><tr><td colspan='10'>Statystyki grup graczy - podział na rasę:</td>"
                  "</tr>"_iso),
      header,
      "<tr><td colspan='10'>Klan</td></tr>",
      row("SSAK", filled), row("ŁAPACZ MYŚLI"_iso, zeros), row("WŁADCA ZWIERZĄT"_iso, zeros),
      row("KULTYSTA", zeros), row("POTĘPIONY"_iso, zeros),
      "<tr><td colspan='10'>Potwory</td></tr>",
      row("SSAK", zeros), row("ŁAPACZ MYŚLI"_iso, zeros), row("WŁADCA ZWIERZĄT"_iso, zeros),
      row("KULTYSTA", zeros), row("POTĘPIONY"_iso, zeros),
      "</table>",
      "</body>",
      "</html>",
  };
  // The head lines come before the tables, so the file must be longer than the expected tail; this
  // also keeps the iterator arithmetic below inside the vector.
  ASSERT_GT(lines.size(), body.size());
  EXPECT_THAT(std::vector<std::string>(lines.end() - static_cast<long>(body.size()), lines.end()),
              ElementsAreArray(body));
  // In the head the title gains a full stop that the text passed to writeSubPageHead does not
  // have.
  EXPECT_THAT(lines, ::testing::Contains(
                         std::string(" <title>Statystyka podsumowująca klany.</title>"_iso)));
}

}  // namespace
}  // namespace obleg::analyzer
