/*
 * Checks generated siege pages with the analyzer's own readers. readPage runs a page through the
 * header, card, log and result-table parsers and records the log's events in a RecordingSink;
 * expectConsistent then checks the result table against those events. The tests cover twelve small
 * seeds, a large page, explicit fighter and round counts, and the bundled example set, and require
 * that equal options give equal pages.
 */
#include "tools/report_generator/generator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "analyzer/reading/combat_log.h"
#include "analyzer/base/encoding.h"
#include "analyzer/reading/fighter_cards.h"
#include "analyzer/reading/header.h"
#include "analyzer/reading/screening.h"
#include "support/recording_console.h"
#include "support/recording_sink.h"

namespace obleg::analyzer {
namespace {

// Everything one page leaves behind: the run with the parsed siege, the events the log parser
// emitted, and whether the report kind was accepted.
struct ReadPage {
  AnalysisRun run;
  RecordingSink sink;
  bool accepted = false;
};

void readPage(const std::string& page, ReadPage& out) {
  const std::string text = utf8PolishToIso(page);
  initRun(out.run);
  resetSiege(out.run);
  RecordingConsole console;
  RunOptions options;
  options.acceptSieges = true;
  LineReader reader(text);
  readHeader(reader, out.run.siege, console);
  out.accepted = checkReportKind(out.run.siege, options, console);
  // A rejected page keeps only its header in run.siege, and the example-set test relies on that
  // for the title.
  if (!out.accepted) return;
  // The remaining readers share one LineReader, so they run in the page's order: clan names, card
  // lists, then the log, whose return value feeds the result table.
  readClanNames(reader, out.run.siege);
  readFighterLists(reader, out.run.siege);
  assignRaces(out.run.siege);
  registerParticipants(out.run);
  rememberSiege(out.run, console);
  parseResultTable(parseCombatLog(reader, out.run.siege, out.run.logCarry, out.sink),
                   out.run.siege);
}

// The result table must agree with the log the page tells: each fighter's
// damage is the sum of its hits, its kills the knock-outs that followed them.
void expectConsistent(const ReadPage& page, bool mobs) {
  const SiegeReport& s = page.run.siege;
  std::map<int, int64_t> damage, kills;
  std::set<int> types;
  for (const RecordedEvent& e : page.sink.events) {
    types.insert(static_cast<int>(e.type));
    if (e.type == ReplayEventType::kHit || e.type == ReplayEventType::kCritical) {
      damage[e.actor] += e.amount;
    }
    if (e.type == ReplayEventType::kDeath) ++kills[e.target];
  }
  std::set<int> races;
  for (int p = 0; p < s.participantCount(); ++p) {
    const Participant& f = s.participant(p);
    EXPECT_EQ(f.damage, damage[p]) << f.name;
    // Both kinds of kill together must match the death events recorded under that participant
    // index.
    EXPECT_EQ(f.kills + f.mobKills, kills[p]) << f.name;
    EXPECT_GT(f.life, 0) << f.name;
    EXPECT_GE(f.lifeLeft, 0) << f.name;
    if (f.race >= 0) races.insert(f.race);
  }
  // Every race index 0-4 must appear among the cards; a negative race is left out.
  EXPECT_EQ(races.size(), 5u);
  EXPECT_EQ(isMobSide(s.sides[1]), mobs);
  // Each page needs at least three distinct event types, while the first test wants all five over
  // its twelve seeds.
  EXPECT_GE(types.size(), 3u);
}

TEST(ReportGenerator, WritesPagesTheParsersReadConsistently) {
  int64_t heals = 0;
  std::set<int> eventTypes;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    generator::SiegeOptions options;
    options.seed = seed;
    options.againstMobs = seed % 4 == 0;
    ReadPage page;
    readPage(generator::siegePage(options), page);
    ASSERT_TRUE(page.accepted) << seed;
    for (int s = 0; s < 2; ++s) {
      // Without large or explicit counts, each side fields 3 to 8 fighters.
      EXPECT_GE(page.run.siege.sides[s].fighterCount, 3) << seed;
      EXPECT_LE(page.run.siege.sides[s].fighterCount, 8) << seed;
    }
    expectConsistent(page, options.againstMobs);
    heals += static_cast<int64_t>(page.sink.heals.size());
    for (const RecordedEvent& e : page.sink.events) eventTypes.insert(static_cast<int>(e.type));
    // Generating twice from the same options must give byte-identical pages.
    EXPECT_EQ(generator::siegePage(options), generator::siegePage(options));
  }
  EXPECT_GT(heals, 0);
  EXPECT_EQ(eventTypes.size(), 5u);  // hits, misses, dodges, criticals, knock-outs

  generator::SiegeOptions large;
  large.large = true;
  large.seed = 3;
  const std::string big = generator::siegePage(large);
  // Seed 3 with large must give over 300 000 bytes, at least 30 fighters on the first side and 15
  // rounds or more.
  EXPECT_GT(big.size(), 300'000u);
  ReadPage page;
  readPage(big, page);
  EXPECT_GE(page.run.siege.sides[0].fighterCount, 30);
  EXPECT_GE(page.run.siege.round, 15);
  expectConsistent(page, false);
}

TEST(ReportGenerator, FieldsTheFightersAndRoundsAskedFor) {
  for (const bool mobs : {false, true}) {
    generator::SiegeOptions options;
    options.large = true;
    options.seed = 4;
    options.againstMobs = mobs;
    options.fightersPerSide = 60;
    options.rounds = 45;
    ReadPage page;
    readPage(generator::siegePage(options), page);
    ASSERT_TRUE(page.accepted) << mobs;
    // The first side gets the 60 fighters asked for even against monsters; side 1 and the round
    // count are checked only in the run without them.
    EXPECT_EQ(page.run.siege.sides[0].fighterCount, 60) << mobs;
    expectConsistent(page, mobs);
    if (mobs) continue;  // too few monsters to last, 18 at most
    EXPECT_EQ(page.run.siege.sides[1].fighterCount, 60);
    EXPECT_EQ(page.run.siege.round, 45);
  }
}

TEST(ReportGenerator, ExampleSetHoldsEachKindOfPage) {
  const auto pages = generator::examplePages();
  std::map<std::string, int> kinds;
  for (const auto& p : pages) {
    ReadPage page;
    readPage(p.content, page);
    const std::string title = page.run.siege.title;
    // Accepted pages are counted as mobs or siege by their defending side, and rejected ones by
    // the first 11 bytes of their header title.
    kinds[page.accepted ? (isMobSide(page.run.siege.sides[1]) ? "mobs" : "siege")
                        : title.substr(0, 11)]++;
  }
  EXPECT_EQ(kinds["Walka na Ar"], 1);
  EXPECT_EQ(kinds["wywalic to "], 1);
  EXPECT_EQ(kinds["mobs"], 1);
  EXPECT_EQ(kinds["siege"], 7);  // the second copy of a report included
  // The eighth page repeats the third byte for byte.
  EXPECT_EQ(pages[7].content, pages[2].content);
}

}  // namespace
}  // namespace obleg::analyzer
