// Three small sieges written into one run folder, compared byte for byte with
// pages and replay files written out by hand: a siege against mobs, one with
// heals and critical hits, and one fought between members of one clan whose
// nicks need mapping to file names. The calls are the ones the report loop and
// the combat-log parser make; the counters are set as the log and the result
// table would leave them.
#include "analyzer/writing/siege_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "analyzer/base/polish_literal.h"
#include "analyzer/stats/outcome.h"
#include "analyzer/stats/siege_statistics.h"
#include "analyzer/writing/replay_page.h"
#include "analyzer/writing/summary_entry.h"
#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) { return TempFolder::read(path); }

Participant card(std::string name, std::string_view raceText, std::string_view sex, int64_t level,
             int64_t agility, int64_t perception, int64_t defence, int64_t resistance,
             int64_t life) {
  // Only the card's values are set. life stays unset here; result fills it later, while cardLife
  // holds the card's value.
  Participant f;
  f.name = std::move(name);
  f.raceText = raceText;
  // The race index comes from raceOf on the race text, so an unknown text gives whatever raceOf
  // returns.
  f.race = raceOf(raceText);
  f.sex = sex;
  f.level = level;
  f.agility = agility;
  f.perception = perception;
  f.defence = defence;
  f.resistance = resistance;
  f.cardLife = life;
  return f;
}

// Counters the combat log leaves in a fighter.
void logged(Participant& f, int64_t attacks, int64_t hits, int64_t notDodged, int64_t hitsTaken,
            int64_t evasions, int64_t dodges, std::string_view weapon) {
  f.attacks = attacks;
  f.hits = hits;
  f.attacksNotDodged = notDodged;
  f.hitsTaken = hitsTaken;
  f.evasions = evasions;
  f.dodges = dodges;
  f.weapon = weapon;
}

// What the result table leaves: the fighter's values and the side sums.
void result(SiegeReport& siege, int participant, int64_t damage, int64_t kills, int64_t life,
            int64_t lifeLeft) {
  // The side sums are added to, not set, so startResults must zero them before the first result
  // call of a siege.
  Participant& f = siege.participant(participant);
  SiegeSide& side = siege.sides[siege.participants[static_cast<size_t>(participant)].side];
  // Against a mob side the kills are stored as mobKills and f.kills stays as it was. The side's
  // kills and mobKills sums below pick up whichever was set.
  const bool mobOpponents = isMobSide(siege.sides[1 - siege.participants[static_cast<size_t>(participant)].side]);
  f.damage = damage;
  (mobOpponents ? f.mobKills : f.kills) = kills;
  f.life = life;
  f.lifeLeft = lifeLeft;
  // A worked example: Bora with life 1000 and 700 left has lifeLost 300.
  f.lifeLost = life - lifeLeft;
  side.damage += f.damage;
  side.agilitySum += f.agility;
  side.perceptionSum += f.perception;
  side.life += f.life;
  side.kills += f.kills;
  side.levelSum += f.level;
  side.mobKills += f.mobKills;
  // A negative race adds to no race count.
  if (f.race >= 0) ++side.raceCounts[static_cast<size_t>(f.race)];
}

void startResults(SiegeReport& siege) {
  for (SiegeSide& side : siege.sides) {
    // Zeroes exactly the sums that result() adds to, plus reputationSum.
    side.damage = side.agilitySum = side.perceptionSum = side.life = 0;
    side.kills = side.levelSum = side.mobKills = side.reputationSum = 0;
  }
}

SiegeSide roundState(const std::string& name, int64_t damage, int64_t kills, int64_t life) {
  // Only the values the round row and the replay round read are set: the name, round damage, round
  // kills and life left.
  SiegeSide side;
  side.name = name;
  side.roundDamage = damage;
  side.roundKills = kills;
  side.lifeLeft = life;
  return side;
}

// The page lines of one log entry: the text for the actor and the target
// (each when found), then the opponents' stats when both were found.
void entry(SiegeWriter& writer, const SiegeReport& siege, int actor, int target,
           std::string_view text) {
  // An index of -1 means that side of the log line matched no participant and gets no line.
  // Opponent stats need both sides.
  if (actor >= 0) writer.fighterLogLine(actor, text);
  if (target >= 0) writer.fighterLogLine(target, text);
  if (actor >= 0 && target >= 0) writer.opponentStats(siege.participant(actor), siege.participant(target));
}

ReplayEvent event(int64_t round, int side, ReplayEventType type, int actor, int target,
                  std::string_view text, int64_t amount) {
  return ReplayEvent{round, side, type, actor, target, text, amount};
}

class SiegeRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name combines the random seed and the test name, so concurrent tests and runs do
    // not share a folder. It is removed first in case an earlier run left it behind.
    root_ = fs::temp_directory_path() /
            ("obleg_siege_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    outputs_ = makeOutputSet(root_ / "Bitwy", "Bitwy");
    for (const fs::path& folder : {outputs_.fighterFolder, outputs_.siegeFolder, outputs_.replayFolder}) {
      fs::create_directories(folder);
    }
    // The summary page exists, empty, before the first writeSiegeEntry.
    std::ofstream(outputs_.summaryPage, std::ios::binary).flush();
    initRun(run_);
  }
  void TearDown() override { fs::remove_all(root_); }

  SiegeReport& startSiege(const std::string& fileName, std::string_view clan0,
                          std::string_view clan1, const std::string& date) {
    // Only the siege is reset. run_ persists across the three sieges, so run-wide groups and
    // counts such as ownClanSiegeCount add up over all of them.
    resetSiege(run_);
    SiegeReport& siege = run_.siege;
    siege.fileName = fileName;
    siege.fileSystemName = fileName;
    siege.sides[0].name = clan0;
    siege.sides[1].name = clan1;
    siege.date = date;
    return siege;
  }

  void finishSiege(SiegeWriter& writer) {
    // The statistics are computed and added to the run groups before the tables read them. The
    // outcome is decided only after the files are written and before the summary entry.
    computeSiegeStatistics(run_.siege);
    addSiegeToRunGroups(run_);
    writer.writeStatistics();
    writer.finish();
    // Written whole, with no stream; no file may fail.
    EXPECT_TRUE(writeSiegeFiles(writer.takeFiles(), disk_).empty());
    decideOutcome(run_.siege);
    EXPECT_TRUE(writeSiegeEntry(disk_, run_.siege, outputs_));
  }

  void againstMobs() {
    // The second side is a mob side, so kills against it count as mobKills.
    SiegeReport& s = startSiege("12.htm", "Wilki", "Potwory", "2026-11-03 21:15");
    addFighter(s, 0, card("Ares", "SSAK", "Mężczyzna"_iso, 25, 55, 30, 40, 20, 1200));
    addFighter(s, 0, card("Bora", "WŁADCA ZWIERZĄT"_iso, "Kobieta", 22, 60, 45, 35, 25, 1000));
    addFighter(s, 1, card("Hydra", "", "", 40, 30, 20, 60, 50, 2000));
    addFighter(s, 1, card("Golem", "", "", 35, 10, 5, 80, 70, 2500));

    SiegeWriter w(outputs_, s);
    w.begin();
    using T = ReplayEventType;
    // Before the first round header.
    entry(w, s, 0, 2, "<b>Ares</b> atakuje <b>Miecz</b>, <b>Hydra</b> zostaje trafiona za <b>100</b> obrażeń"_iso);
    w.replayEvent(event(0, 0, T::kHit, 0, 2, "Miecz", 100));
    entry(w, s, 2, 0, "<b>Hydra</b> atakuje <b>Pazury</b>, <b>Ares</b> unika ciosu");
    w.replayEvent(event(1, 1, T::kMiss, 2, 0, "Pazury", 0));
    entry(w, s, 1, 3, "<b>Bora</b> atakuje <b>Kusza</b>, <b>Golem</b> wykonuje serię zwodów i unika"_iso);
    w.replayEvent(event(1, 0, T::kDodge, 1, 3, "Kusza", 0));
    entry(w, s, 1, 2, "<b>Bora</b> atakuje <b>Kusza</b>, <b>Hydra</b> zostaje trafiona za <b>1900</b> obrażeń"_iso);
    w.replayEvent(event(1, 0, T::kHit, 1, 2, "Kusza", 1900));
    w.roundSummary(1, roundState("Wilki", 2000, 0, 2200), roundState("Potwory", 0, 0, 2500));
    entry(w, s, 2, -1, "<b>Hydra</b> kona");
    w.replayEvent(event(2, 1, T::kDeath, 2, 1, "ko", 0));
    entry(w, s, 3, 1, "<b>Golem</b> atakuje <b>Pięść</b>, <b>Bora</b> zostaje trafiona za <b>300</b> obrażeń"_iso);
    w.replayEvent(event(2, 1, T::kHit, 3, 1, "Pięść"_iso, 300));
    entry(w, s, 0, 3, "<b>Ares</b> atakuje <b>Miecz</b>, <b>Golem</b> zostaje trafiony za <b>2500</b> obrażeń"_iso);
    w.replayEvent(event(2, 0, T::kHit, 0, 3, "Miecz", 2500));
    entry(w, s, 3, -1, "<b>Golem</b> kona");
    w.replayEvent(event(2, 1, T::kDeath, 3, 0, "ko", 0));
    w.roundSummary(2, roundState("Wilki", 2500, 2, 1900), roundState("Potwory", 300, 0, 0));
    w.closeLogTable();

    logged(s.participant(0), 2, 2, 2, 0, 1, 0, "Miecz");
    logged(s.participant(1), 2, 1, 1, 1, 0, 0, "Kusza");
    logged(s.participant(2), 1, 0, 1, 1, 0, 0, "Pazury");
    logged(s.participant(3), 1, 1, 1, 1, 1, 1, "Pięść"_iso);
    startResults(s);
    // Ares dealt 2600 damage and took one kill, stored as a mob kill because the opponents are
    // mobs. He lost no life (1200 left of 1200).
    result(s, 0, 2600, 1, 1200, 1200);
    result(s, 1, 1900, 1, 1000, 700);
    result(s, 2, 0, 0, 2000, 0);
    result(s, 3, 300, 0, 2500, 0);
    finishSiege(w);
  }

  void healsAndCriticals() {
    // Through siegePagePath, "13.b.htm" names the page 13.html. The second clan's name holds a
    // ";".
    SiegeReport& s = startSiege("13.b.htm", "Kruki", "Sowy;Nocne", "2026-11-04 20:00");
    addFighter(s, 0, card("Cyryl", "KULTYSTA", "Mężczyzna"_iso, 20, 40, 35, 50, 30, 1500));
    addFighter(s, 0, card("Dana", "ŁAPACZ MYŚLI"_iso, "", 20, 70, 25, 30, 40, 900));
    addFighter(s, 1, card("Ewa", "POTĘPIONY"_iso, "Kobieta", 10, 50, 60, 20, 20, 800));
    addFighter(s, 1, card("Filip", "SSAK", "Mężczyzna"_iso, 15, 45, 40, 25, 25, 1000));

    SiegeWriter w(outputs_, s);
    w.begin();
    using T = ReplayEventType;
    entry(w, s, 0, 2, "<b>Cyryl</b> zadaje <b>cios krytyczny</b> <b>Katana</b>, <b>Ewa</b> zostaje trafiona za <b>150</b> obrażeń"_iso);
    w.replayEvent(event(1, 0, T::kCritical, 0, 2, "Katana", 150));
    entry(w, s, 0, 2, "<b>Cyryl</b> zadaje <b>cios krytyczny</b> <b>Katana</b>, <b>Ewa</b> zostaje trafiona za <b>120</b> obrażeń"_iso);
    w.replayEvent(event(1, 0, T::kCritical, 0, 2, "Katana", 120));
    entry(w, s, 2, 2, "<b>Ewa</b> leczy <b>Eliksir;2</b>, <b>Ewa</b> odzyskuje o <b>50</b> pkt życia"_iso);
    // The heal's healer is participant 2 (Ewa), on side 1, healing herself by 50.
    w.replayHeal(ReplayHeal{1, 1, 2, "Eliksir;2", 50});
    entry(w, s, 3, 1, "<b>Filip</b> atakuje <b>Glock</b>, <b>Dana</b> zostaje trafiona za <b>900</b> obrażeń"_iso);
    w.replayEvent(event(1, 1, T::kHit, 3, 1, "Glock", 900));
    entry(w, s, 1, -1, "<b>Dana</b> kona");
    w.replayEvent(event(1, 0, T::kDeath, 1, 3, "ko", 0));
    w.roundSummary(1, roundState("Kruki", 270, 0, 1500), roundState("Sowy;Nocne", 900, 1, 1530));
    entry(w, s, 2, 0, "<b>Ewa</b> atakuje <b>Łuk refleksyjny</b>, <b>Cyryl</b> zostaje trafiony za <b>1500</b> obrażeń"_iso);
    w.replayEvent(event(2, 1, T::kHit, 2, 0, "Łuk refleksyjny"_iso, 1500));
    entry(w, s, 0, 3, "<b>Cyryl</b> atakuje <b>Katana</b>, <b>Filip</b> unika ciosu");
    w.replayEvent(event(2, 0, T::kMiss, 0, 3, "Katana", 0));
    entry(w, s, 0, 3, "<b>Cyryl</b> zadaje <b>cios krytyczny</b> <b>Katana</b>, <b>Filip</b> wykonuje serię zwodów i unika"_iso);
    w.replayEvent(event(2, 0, T::kDodge, 0, 3, "Katana", 0));
    // A healer that is no participant: only the target's page, healer -1.
    entry(w, s, -1, 3, "<b>Duch</b> leczy <b>Modlitwa</b>, <b>Filip</b> odzyskuje o <b>30</b> pkt życia"_iso);
    w.replayHeal(ReplayHeal{2, -1, -1, "Modlitwa", 30});
    // Participant 0 dies right after a line whose actor was not found.
    entry(w, s, 0, -1, "<b>Cyryl</b> kona");
    w.replayEvent(event(2, 0, T::kDeath, 0, -1, "ko", 0));
    w.roundSummary(2, roundState("Kruki", 0, 0, 0), roundState("Sowy;Nocne", 1500, 1, 1530));
    w.closeLogTable();

    logged(s.participant(0), 4, 2, 3, 1, 0, 0, "Katana");
    // Set directly, as the log would leave it: the larger of Cyryl's two critical hits (150 and
    // 120).
    s.participant(0).bestCrit = 150;
    logged(s.participant(1), 0, 0, 0, 1, 0, 0, "");
    logged(s.participant(2), 1, 1, 1, 2, 0, 0, "Łuk refleksyjny"_iso);
    logged(s.participant(3), 1, 1, 1, 0, 2, 1, "Glock");
    startResults(s);
    result(s, 0, 270, 0, 1500, 0);
    result(s, 1, 0, 0, 900, 0);
    // Ewa keeps 580 of 800, so she lost 220; that loss shows up in the run-wide weapon totals.
    result(s, 2, 1500, 1, 800, 580);
    result(s, 3, 900, 1, 1000, 1000);
    finishSiege(w);
  }

  void oneClan() {
    // Both sides have the same clan name. The test then expects no winner and one own-clan siege
    // in the run.
    SiegeReport& s = startSiege("14.htm", "Wilki", "Wilki", "2026-11-05 19:30");
    addFighter(s, 0, card("Ares", "SSAK", "Mężczyzna"_iso, 26, 56, 31, 41, 21, 1210));
    // The nicks collide as file names: the expected pages show "a/b" and "a_b" sharing a_b.html,
    // and ".." becoming __.html.
    addFighter(s, 0, card("a/b", "KULTYSTA", "Kobieta", 10, 20, 20, 10, 10, 500));
    addFighter(s, 1, card("a_b", "SSAK", "Kobieta", 10, 30, 10, 10, 10, 600));
    addFighter(s, 1, card("..", "POTĘPIONY"_iso, "Mężczyzna"_iso, 12, 25, 15, 15, 15, 700));

    SiegeWriter w(outputs_, s);
    w.begin();
    using T = ReplayEventType;
    entry(w, s, 1, 2, "<b>a/b</b> atakuje <b>Pika</b>, <b>a_b</b> unika ciosu");
    w.replayEvent(event(1, 0, T::kMiss, 1, 2, "Pika", 0));
    entry(w, s, 3, 0, "<b>..</b> atakuje <b>Nóż do rzucania</b>, <b>Ares</b> zostaje trafiony za <b>200</b> obrażeń"_iso);
    w.replayEvent(event(1, 1, T::kHit, 3, 0, "Nóż do rzucania"_iso, 200));
    w.roundSummary(1, roundState("Wilki", 0, 0, 1510), roundState("Wilki", 200, 0, 1300));
    w.closeLogTable();

    logged(s.participant(0), 0, 0, 0, 1, 0, 0, "");
    logged(s.participant(1), 1, 0, 1, 0, 0, 0, "Pika");
    logged(s.participant(2), 0, 0, 0, 0, 1, 0, "");
    logged(s.participant(3), 1, 1, 1, 0, 0, 0, "Nóż do rzucania"_iso);
    startResults(s);
    result(s, 0, 0, 0, 1210, 1010);
    result(s, 1, 0, 0, 500, 500);
    result(s, 2, 0, 0, 600, 600);
    result(s, 3, 200, 0, 700, 700);
    finishSiege(w);
  }

  fs::path root_;
  OutputSet outputs_;
  platform::DiskOutputFiles disk_;
  AnalysisRun run_;
};

// Lists the regular files under `folder` as relative paths with forward slashes, so they compare
// equally on every platform.
std::set<std::string> filesUnder(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), folder).generic_string());
  }
  return names;
}

TEST_F(SiegeRunTest, ThreeSiegesWriteTheExpectedBytes) {
  againstMobs();
  // A copy is taken because the next siege resets run_.siege.
  const Participant aresFirst = run_.siege.participant(0);
  EXPECT_EQ(run_.siege.sides[0].won, 1);
  EXPECT_EQ(run_.siege.sides[1].lost, 1);
  // Ares outlevels no one here, but the assertion holds regardless of levels because the opponents
  // are mobs.
  EXPECT_EQ(aresFirst.upsetWin, 0) << "no upset against a side of mobs, whatever the levels";

  healsAndCriticals();
  EXPECT_EQ(run_.siege.sides[1].won, 1);
  EXPECT_EQ(run_.siege.sides[0].lost, 1);
  EXPECT_EQ(run_.siege.participant(2).upsetWin, 1);
  EXPECT_EQ(run_.siege.participant(3).upsetWin, 1);
  EXPECT_EQ(run_.siege.participant(0).upsetWin, 0);
  // Side 0 took 2400: Ewa's 1500 plus Filip's 900. Side 1 took Cyryl's 270.
  EXPECT_EQ(run_.siege.sides[0].damageTaken, 2400);
  EXPECT_EQ(run_.siege.sides[1].damageTaken, 270);

  oneClan();
  EXPECT_EQ(run_.siege.sides[0].lost, 1);
  EXPECT_EQ(run_.siege.sides[1].lost, 1);
  EXPECT_EQ(run_.siege.sides[0].won + run_.siege.sides[1].won, 0);
  EXPECT_EQ(run_.ownClanSiegeCount, 1);

  // Only the fixture's files are compared byte for byte here. The set checks below make sure no
  // other file was written.
  const fs::path expected = fs::path(OBLEG_SOURCE_DIR) / "tests/fixtures/siege_run";
  for (const std::string& name : filesUnder(expected)) {
    SCOPED_TRACE(name);
    EXPECT_EQ(readBytes(root_ / "Bitwy" / name), readBytes(expected / name));
  }
  // Nothing else was written, and nothing outside the run's folders.
  const std::set<std::string> fighterPages = {"Ares.html",  "Bora.html", "Cyryl.html", "Dana.html",
                                              "Ewa.html",   "Filip.html", "Golem.html", "Hydra.html",
                                              "__.html",    "a_b.html"};
  EXPECT_EQ(filesUnder(outputs_.fighterFolder), fighterPages);
  EXPECT_EQ(filesUnder(outputs_.siegeFolder), (std::set<std::string>{"12.html", "13.html", "14.html"}));
  EXPECT_EQ(filesUnder(outputs_.replayFolder),
            (std::set<std::string>{"12.html", "12.zrd", "13.html", "13.zrd", "14.html", "14.zrd"}));
  // The fighter pages plus 3 siege pages, 6 replay files and pages, and the one summary page.
  EXPECT_EQ(filesUnder(root_).size(), fighterPages.size() + 3 + 6 + 1);
  // Each replay page carries its replay file whole, heal lines included.
  for (const char* base : {"12", "13", "14"}) {
    const std::string replay = readBytes(outputs_.replayFolder / (std::string(base) + ".zrd"));
    const std::string page = readBytes(outputs_.replayFolder / (std::string(base) + ".html"));
    // The replay's bytes, passed through javaScriptByteString, must appear whole in the page's
    // OBLEG_REPLAY assignment.
    EXPECT_NE(page.find("var OBLEG_REPLAY = " + javaScriptByteString(replay) + ";"),
              std::string::npos)
        << base;
  }
}

TEST_F(SiegeRunTest, RunWideWeaponGroupsCollectEverySiege) {
  againstMobs();
  healsAndCriticals();
  oneClan();
  const auto& totals = run_.weaponKindTotals;
  // Group 0 takes fighters whose named weapon is unknown (Hydra, Golem); a
  // fighter that named none joins no group but still counts in the accuracy
  // average of group 0 (Dana, Ares in the last siege, a_b).
  EXPECT_EQ(totals[0].count, 2);
  // Golem's 300 damage. Hydra is also in group 0 but dealt 0.
  EXPECT_EQ(totals[0].damage, 300);
  EXPECT_EQ(totals[0].accuracyCount, 5);
  EXPECT_EQ(totals[0].accuracySum, 100);
  EXPECT_EQ(totals[2].count, 2);  // Miecz, and "Nóż do rzucania" (a knife first)
  EXPECT_EQ(totals[2].damage, 2800);
  EXPECT_EQ(totals[5].count, 2);  // Kusza, Łuk refleksyjny
  // 300 is Bora's loss (1000 − 700) and 220 is Ewa's (800 − 580).
  EXPECT_EQ(totals[5].damageTaken, 300 + 220);
  EXPECT_EQ(totals[1].accuracy2Sum, 67 + 0);
}

}  // namespace
}  // namespace obleg::analyzer
