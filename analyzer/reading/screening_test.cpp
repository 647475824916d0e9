/*
 * Tests the report screen: kind acceptance by title, arena locations, race and registry
 * assignment, duplicate lookup against remembered fingerprints, siege counting and the trash copy.
 * setSides builds each report the way the run does: reset, add fighters, assign races, then
 * register. Several tests reuse one run, so registry indices and fingerprints carry over from one
 * step to the next.
 */
#include "analyzer/reading/screening.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analyzer/base/polish_literal.h"
#include "support/recording_console.h"

namespace obleg::analyzer {
namespace {

// Only the title's first eleven characters decide the kind; a siege title without Polish letters
// and an empty title are rejected even with every option on.
TEST(CheckReportKind, AcceptsTheKindsTheOptionsAllow) {
  struct Case {
    std::string title;
    RunOptions options;
    bool accepted;
  };
  RunOptions all;
  all.acceptArena = all.acceptSieges = all.acceptExpeditions = true;
  RunOptions sieges;
  sieges.acceptSieges = true;
  // The literal is converted to the ISO encoding so it matches the encoded kind prefix that
  // checkReportKind compares against.
  const std::string siegeTitle = std::string("Oblężenie nad rzeką"_iso);
  const Case cases[] = {
      {siegeTitle, sieges, true},
      {siegeTitle, RunOptions{}, false},
      {"Raport z ekspedycji", all, true},
      {"Raport z ekspedycji", sieges, false},
      {"Oblezenie nad rzeka", all, false},
      {"wywalic to w kociego boba", all, false},
      {"", all, false},
  };
  for (const Case& c : cases) {
    AnalysisRun run;
    initRun(run);
    run.siege.title = c.title;
    run.siege.fileName = "7.htm";
    RecordingConsole console;
    EXPECT_EQ(checkReportKind(run.siege, c.options, console), c.accepted) << c.title;
    // A rejected report always prints these two lines; an accepted non-arena report prints
    // nothing.
    const std::vector<std::string> rejected = {std::string("ZŁy raport: 7.htm"_iso), ""};
    EXPECT_EQ(console.lines, c.accepted ? std::vector<std::string>() : rejected) << c.title;
    EXPECT_FALSE(isArenaReport(run.siege)) << c.title;
  }
}

// The location is looked up and announced before the options are consulted, so a rejected arena
// report still gets location 1 for "Pustynia Rozpaczy".
TEST(CheckReportKind, FindsTheArenaLocationEvenWhenArenasAreRejected) {
  AnalysisRun run;
  initRun(run);
  run.siege.fileName = "3.htm";
  run.siege.title = "Walka na Arenie - Pustynia Rozpaczy";
  RecordingConsole console;
  EXPECT_FALSE(checkReportKind(run.siege, RunOptions{}, console));
  EXPECT_TRUE(isArenaReport(run.siege));
  EXPECT_EQ(run.siege.location, 1);
  EXPECT_EQ(console.lines, (std::vector<std::string>{
                               "tekst: 'Pustynia Rozpaczy'",
                               std::string("znalazłem lokacje nr: 1"_iso),
                               std::string("ZŁy raport: 3.htm"_iso), ""}));

  // Without " - " the text starts at the title's third character; no location.
  RunOptions arena;
  arena.acceptArena = true;
  run.siege.title = "Walka na Arenie";
  console.lines.clear();
  // An accepted arena report prints only its text line; "lka na Arenie" is no known location, so
  // it stays -1.
  EXPECT_TRUE(checkReportKind(run.siege, arena, console));
  EXPECT_EQ(run.siege.location, -1);
  EXPECT_EQ(console.lines, std::vector<std::string>{"tekst: 'lka na Arenie'"});
}

// A run with one report's sides filled from (name, race text) pairs.
void setSides(AnalysisRun& run, const std::string& date,
              const std::vector<std::pair<std::string, std::string>>& side0,
              const std::vector<std::pair<std::string, std::string>>& side1) {
  // resetSiege comes first because the run is reused across calls; registration runs last because
  // it needs the races.
  resetSiege(run);
  run.siege.date = date;
  run.siege.fileName = "b.htm";
  run.siege.sides[0].name = "Wilki";
  run.siege.sides[1].name = "Kruki";
  for (int s = 0; s < 2; ++s) {
    for (const auto& [name, race] : s == 0 ? side0 : side1) {
      Participant f;
      f.name = name;
      f.raceText = race;
      addFighter(run.siege, s, f);
    }
  }
  assignRaces(run.siege);
  registerParticipants(run);
}

// "SSAK" gives race 0, "KULTYSTA" race 3 and an empty text -1. Same name and race on either side
// share one entry; the same name with another race gets a new one.
TEST(RegisterParticipants, MatchesIdentitiesByNameAndRace) {
  AnalysisRun run;
  initRun(run);
  // The hydra name with no race maps to the seeded mob entry 4, while with race SSAK it becomes a
  // new player, 20.
  const std::string hydra(mobNames()[4]);
  setSides(run, "d", {{"Ares", "SSAK"}, {"Ares", "KULTYSTA"}, {hydra, "SSAK"}},
           {{hydra, ""}, {"Ares", "SSAK"}});
  const auto& s0 = run.siege.sides[0].fighters;
  const auto& s1 = run.siege.sides[1].fighters;
  EXPECT_EQ(s0[0].race, 0);
  EXPECT_EQ(s0[1].race, 3);
  EXPECT_EQ(s1[0].race, -1);
  EXPECT_EQ(s1[0].registryIndex, 4);  // the seeded mob entry
  EXPECT_EQ(s0[0].registryIndex, 18);
  EXPECT_EQ(s0[1].registryIndex, 19);
  EXPECT_EQ(s0[2].registryIndex, 20);  // a player carrying a mob's name
  EXPECT_EQ(s1[1].registryIndex, 18);
  // Entry 18 was first registered from side 0, so its clan is "Wilki" although side 1 also holds
  // it.
  EXPECT_EQ(run.playerTotals[18].clan, "Wilki");
}

TEST(CheckDuplicate, FindsTheFirstRememberedSiegeThisReportRepeats) {
  AnalysisRun run;
  initRun(run);
  RecordingConsole console;
  const std::vector<std::pair<std::string, std::string>> wolves = {
      {"Ares", "SSAK"}, {"Bora", "SSAK"}, {"Ciri", "SSAK"}};
  const std::vector<std::pair<std::string, std::string>> ravens = {{"Dana", "SSAK"},
                                                                   {"Eryk", "SSAK"}};
  setSides(run, "2026-01-01", wolves, ravens);
  // Nothing is remembered yet, so no fingerprint can match; rememberSiege then prints one empty
  // line.
  EXPECT_EQ(checkDuplicate(run, console), -1);
  rememberSiege(run, console);
  EXPECT_EQ(run.siegeCount, 1);
  EXPECT_EQ(console.lines, std::vector<std::string>{""});

  struct Case {
    std::string what, date;
    std::vector<std::pair<std::string, std::string>> side0, side1;
    int expected;
  };
  // Traced: "first cards only" and "no cards" are prefixes of fingerprint 0 under the same date
  // key. "one card more" looks up by side 1, and no key for three side 1 identities exists.
  // Reordering or swapping sides changes the prefix keys, so no match is found.
  const Case cases[] = {
      {"same report again", "2026-01-01", wolves, ravens, 0},
      {"first cards only", "2026-01-01", {wolves[0], wolves[1]}, {ravens[0]}, 0},
      {"no cards at all", "2026-01-01", {}, {}, 0},
      {"other date", "2026-01-02", wolves, ravens, -1},
      {"one card more", "2026-01-01", wolves, {ravens[0], ravens[1], {"Fox", "SSAK"}}, -1},
      {"same fighters, other order", "2026-01-01", {wolves[1], wolves[0], wolves[2]}, ravens, -1},
      {"sides swapped", "2026-01-01", ravens, wolves, -1},
  };
  for (const Case& c : cases) {
    setSides(run, c.date, c.side0, c.side1);
    console.lines.clear();
    EXPECT_EQ(checkDuplicate(run, console), c.expected) << c.what;
    if (c.expected >= 0) {
      EXPECT_EQ(console.lines,
                (std::vector<std::string>{"Zdublowany raport: b.htm, z 0, 2026-01-01", ""}))
          << c.what;
    } else {
      EXPECT_TRUE(console.lines.empty()) << c.what;
    }
  }

  // With two matching fingerprints the earlier one is named.
  setSides(run, "2026-01-01", {wolves[0]}, {});
  // Fingerprint 1 has Ares alone on side 0, so the key for the date plus Ares now lists 0 and then
  // 1.
  rememberSiege(run, console);
  setSides(run, "2026-01-01", {wolves[0]}, {});
  // The sides tie in size, so side 0 is used; fingerprint 0 comes first in the list and already
  // matches.
  EXPECT_EQ(checkDuplicate(run, console), 0);
  setSides(run, "2026-01-01", {}, {ravens[1]});
  // Side 1 is longer and starts with Eryk, and no remembered side 1 starts with Eryk, so the
  // lookup finds nothing.
  EXPECT_EQ(checkDuplicate(run, console), -1);
}

TEST(RememberSiege, CountsSiegesAgainstMonsters) {
  AnalysisRun run;
  initRun(run);
  RecordingConsole console;
  // Hydra with no race makes side 1 a mob side; the second siege, against Bora, does not.
  setSides(run, "d1", {{"Ares", "SSAK"}}, {{"Hydra", ""}});
  rememberSiege(run, console);
  setSides(run, "d2", {{"Ares", "SSAK"}}, {{"Bora", "SSAK"}});
  rememberSiege(run, console);
  EXPECT_EQ(run.siegeCount, 2);
  EXPECT_EQ(run.mobSiegeCount, 1);
  EXPECT_TRUE(run.sawMobSiege);
  EXPECT_EQ(run.fingerprints[1].date, "d2");
  EXPECT_EQ(run.fingerprints[1].counts[0], 1);
  // Ares took entry 18 and Bora is the next new player, 19.
  EXPECT_EQ(run.fingerprints[1].ids[1], std::vector<int>{19});
}

TEST(DropReport, CopiesTheReportIntoAnExistingTrashFolderOnly) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(testing::TempDir()) / "drop_report_test";
  fs::remove_all(root);
  fs::create_directories(root / "raporty");
  SiegeReport siege;
  // The non-ASCII file name checks that the UTF-8 name reaches the right file on disk.
  siege.fileSystemName = "5 ż.htm";
  std::ofstream(root / "raporty" / siege.fileSystemName) << "report";
  OutputSet outputs = makeOutputSet(root / "raporty", "raporty");

  // Without a trash folder dropReport returns before it reads anything, and it creates no folder.
  dropReport(outputs, siege);  // no trash folder: nothing happens
  EXPECT_FALSE(fs::exists(root / "trash"));

  fs::create_directories(root / "trash");
  // The existing copy in the trash is replaced, and the report stays in its folder.
  std::ofstream(root / "trash" / siege.fileSystemName) << "older";
  dropReport(outputs, siege);
  std::ifstream copy(root / "trash" / siege.fileSystemName);
  std::string content;
  std::getline(copy, content);
  EXPECT_EQ(content, "report");
  EXPECT_TRUE(fs::exists(root / "raporty" / siege.fileSystemName));
  fs::remove_all(root);
}

}  // namespace
}  // namespace obleg::analyzer
