/*
 * Tests how the chronicle program reads its command line and which exit code it returns. One table
 * lists accepted argument lists with the place and the limits each must yield, and another lists
 * argument lists that must be refused. The last test runs the whole program against a temporary
 * folder, first without a database and then with a one-war database beside a malformed aliasy.txt.
 * It checks that the alias problem is reported on err while the site is still written, and that a
 * scoped run writes its own page instead of kronika.html.
 */
#include "chronicle/program/chronicle_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "chronicle/site/chronicle_test_database.h"
#include "support/temp_folder.h"

namespace obleg::chronicle {
namespace {

// Each case holds the arguments, the expected place and the expected limits in the order from, to,
// enemy. Arguments may come in any order: the third case gives a limit before the path. In
// "przeciw=a=b" the value is everything after the first '=', so the enemy is "a=b".
TEST(ChronicleCommandTest, ReadsThePlaceAndTheLimits) {
  const struct {
    std::vector<std::string> args;
    const char* place;
    ChronicleScope scope;
  } cases[] = {
      {{}, "", {}},
      {{"raporty"}, "raporty", {}},
      {{"od=2026-01-01", "/a/kronika.sqlite"}, "/a/kronika.sqlite", {"2026-01-01", "", ""}},
      {{"do=2024-02-29", "przeciw=Wilki Północy"}, "", {"", "2024-02-29", "Wilki Północy"}},
      {{"od=2026-01-01", "do=2026-01-01"}, "", {"2026-01-01", "2026-01-01", ""}},
      {{"przeciw=a=b"}, "", {"", "", "a=b"}},
  };
  for (const auto& c : cases) {
    const ParsedCommand parsed = parseChronicleCommand(c.args);
    ASSERT_TRUE(parsed.command) << parsed.problem;
    EXPECT_EQ(parsed.command->place, c.place);
    EXPECT_EQ(parsed.command->scope.from, c.scope.from);
    EXPECT_EQ(parsed.command->scope.to, c.scope.to);
    EXPECT_EQ(parsed.command->scope.enemy, c.scope.enemy);
  }
}

// Refused cases: month 13, 30 February, 29 February in the non-leap 2025, a two-digit year, an
// empty value, a start after the end, a repeated key and two places. The first test accepts a
// start equal to the end.
TEST(ChronicleCommandTest, RefusesWhatItCannotRead) {
  const std::vector<std::vector<std::string>> cases = {
      {"od=2026-13-01"}, {"od=2026-02-30"}, {"do=2025-02-29"}, {"od=26-01-01"}, {"od="},
      {"od=2026-02-01", "do=2026-01-31"}, {"od=2026-01-01", "od=2026-01-02"},
      {"przeciw=A", "przeciw=B"}, {"raporty", "inne"},
  };
  for (const auto& args : cases) {
    EXPECT_FALSE(parseChronicleCommand(args).command) << args[0];
  }
}

// Exit codes: 2 for a command line that cannot be read, 1 when there is no database to read, 0
// when the site is written.
TEST(ChronicleCommandTest, ExitCodesSayWhatHappened) {
  TempFolder folder;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(runChronicleCommand({"od=zle"}, out, err), 2);
  EXPECT_EQ(runChronicleCommand({folder.path().string()}, out, err), 1);  // no database
  EXPECT_NE(err.str().find("Nie ma bazy kroniki"), std::string::npos) << err.str();
  {
    // The block ends before any run, so the test database object is destroyed before the program
    // opens the file.
    testing::TestChronicle db(folder.path() / "kronika.sqlite");
    testing::TestSiege siege;
    siege.date = "2026-01-05";
    siege.clan0 = "A";
    siege.clan1 = "B";
    siege.winner = 0;
    siege.lines = {{"x", "A", 0, 1}, {"y", "B", 1, 1}};
    db.addWar("w", {siege});
  }
  folder.write("aliasy.txt", "bez znaku równości\n");
  out.str("");
  err.str("");
  EXPECT_EQ(runChronicleCommand({folder.path().string(), "przeciw=B"}, out, err), 0);
  EXPECT_NE(out.str().find("kronika_przeciw-B.html"), std::string::npos) << out.str();
  EXPECT_NE(err.str().find("aliasy.txt, wiersz 1"), std::string::npos) << err.str();
  // The run against enemy B writes only its scoped page, so the whole chronicle's kronika.html
  // must not exist yet.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "kronika.html"));
  // The database file itself is given as the place instead of its folder.
  EXPECT_EQ(runChronicleCommand({(folder.path() / "kronika.sqlite").string()}, out, err), 0);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "kronika.html"));
}

}  // namespace
}  // namespace obleg::chronicle
