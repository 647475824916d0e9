/*
 * Tests run totals through whole runs: kill streaks across sieges, the summing of attack counters,
 * folding a siege against mobs into players, clans and perception counters, and finishRun's
 * averages, accuracies, medals and damage ranking. Each run is set up with initRun; each siege
 * starts with resetSiege, has its fighters added and is then folded; finishRun comes last.
 */
#include "analyzer/stats/run_totals.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "analyzer/base/polish_literal.h"

namespace obleg::analyzer {
namespace {

// Race text comes from the race table, and is empty for race -1. Rounds are set to zero so that
// only the fields each test sets count.
Participant cardFighter(const std::string& name, int race) {
  Participant f;
  f.name = name;
  f.race = race;
  f.raceText = race == -1 ? "" : std::string(races()[race].matchFragment);
  f.roundsSurvived = 0;
  f.roundsFought = 0;
  return f;
}

// A linear search by name and race; returns -1 when no entry matches.
int entry(const AnalysisRun& run, const std::string& name, int race) {
  for (size_t i = 0; i < run.playerTotals.size(); ++i) {
    if (run.playerTotals[i].name == name && run.playerTotals[i].race == race) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

TEST(RunTotals, KillStreakEndsWithAFallAndAnOpenStreakCountsAtTheEnd) {
  struct Case {
    std::vector<std::pair<int64_t, int64_t>> sieges;  // kills, life left
    int64_t best;
  };
  // The third case traces as follows: 2 stays open, the fall adds 3 to give a best of 5, and the
  // final 1 stays open but below 5.
  const Case cases[] = {
      {{{2, 0}, {3, 10}, {3, 10}}, 6},  // the fall ends 2; 3 + 3 stays open
      {{{5, 0}, {3, 10}}, 5},
      {{{2, 10}, {3, 0}, {1, 10}}, 5},  // kills of the siege of the fall count
      {{{0, 0}, {0, 10}}, 0},
  };
  for (const Case& c : cases) {
    AnalysisRun run;
    initRun(run);
    for (auto [kills, lifeLeft] : c.sieges) {
      resetSiege(run);
      run.siege.sides[0].name = "Klan";
      run.siege.sides[1].name = "Wrogowie";
      Participant ala = cardFighter("Ala", 0);
      ala.kills = kills;
      ala.lifeLeft = lifeLeft;
      addFighter(run.siege, 0, ala);
      // Ola fills side 1 with a race 0 player, so the siege is not against mobs.
      addFighter(run.siege, 1, cardFighter("Ola", 0));
      foldSiege(run);
    }
    finishRun(run);
    const PlayerTotals& ala = run.playerTotals[static_cast<size_t>(entry(run, "Ala", 0))];
    EXPECT_EQ(ala.bestKillStreak, c.best) << c.sieges.size() << " sieges";
    EXPECT_EQ(run.medals[kMedalKillStreak].value, c.best);
    // A best streak of 0 leaves the row unwon, so it shows "brak".
    EXPECT_EQ(run.medals[kMedalKillStreak].text, c.best == 0 ? "brak" : "Ala");
  }
}

TEST(RunTotals, EachAttackCounterSumsOverTheSieges) {
  AnalysisRun run;
  initRun(run);
  for (int64_t siege = 1; siege <= 2; ++siege) {
    resetSiege(run);
    run.siege.sides[0].name = "Klan";
    run.siege.sides[1].name = "Wrogowie";
    Participant ala = cardFighter("Ala", 0);
    // Each counter uses its own power of ten, so a counter added into the wrong field would show.
    // Over two sieges every counter totals three times its factor, e.g. 1 + 2 = 3.
    ala.attacks = 1 * siege;
    ala.attacksNotDodged = 10 * siege;
    ala.hits = 100 * siege;
    ala.hitsTaken = 1000 * siege;
    ala.evasions = 10000 * siege;
    ala.dodges = 100000 * siege;
    addFighter(run.siege, 0, ala);
    addFighter(run.siege, 1, cardFighter("Ola", 0));
    foldSiege(run);
  }
  const PlayerTotals& ala = run.playerTotals[static_cast<size_t>(entry(run, "Ala", 0))];
  EXPECT_EQ(std::vector<int64_t>({ala.attacks, ala.attacksNotDodged, ala.hits, ala.hitsTaken,
                                  ala.evasions, ala.dodges}),
            std::vector<int64_t>({3, 30, 300, 3000, 30000, 300000}));
}

TEST(RunTotals, FoldingASiegeAgainstMobsFillsPlayersClansAndPerceptionCounters) {
  AnalysisRun run;
  initRun(run);
  resetSiege(run);
  SiegeReport& siege = run.siege;
  siege.location = 3;
  siege.sides[0].name = "Klan";
  siege.sides[1].name = "Potwory";
  Participant ala = cardFighter("Ala", 0);
  ala.damage = 100;
  ala.life = 200;
  ala.lifeLeft = 50;
  ala.agility = 20;
  ala.perception = 10;
  ala.roundsSurvived = 3;
  ala.weapon = "Miecz";
  ala.weaponKind = 2;
  ala.bestCrit = 40;
  Participant bob = cardFighter("Bob", 3);
  bob.perception = 10;
  bob.roundsSurvived = 4;
  bob.damage = 10;
  Participant hydra = cardFighter("Hydra", -1);
  hydra.damage = 70;
  hydra.perception = 600;  // outside the counted range
  hydra.roundsSurvived = 5;
  addFighter(siege, 0, ala);
  addFighter(siege, 0, bob);
  addFighter(siege, 1, hydra);
  // The side totals are set by hand because foldClan copies the side values and does not recompute
  // them.
  siege.sides[0].won = 1;
  siege.sides[0].damage = 110;
  siege.sides[0].weaponGroups[2].count = 1;
  siege.sides[0].weaponGroups[2].damage = 100;
  siege.sides[0].raceGroups[3].kills = 2;
  siege.sides[1].lost = 1;
  foldSiege(run);

  const PlayerTotals& a = run.playerTotals[static_cast<size_t>(entry(run, "Ala", 0))];
  EXPECT_EQ(a.clan, "Klan");
  EXPECT_EQ(a.siegeCount, 1);
  EXPECT_EQ(a.damageVsMobs, 100);
  EXPECT_EQ(a.damageVsPlayers, 0);
  EXPECT_EQ(a.damageByLocation[3], 100);
  EXPECT_EQ(a.bestCrit[2], 40);
  EXPECT_EQ(a.bestCritWeapon[2], "Miecz");
  EXPECT_EQ(a.statMin[kStatLife], 200);
  EXPECT_EQ(a.statMax[kStatLife], 200);
  EXPECT_EQ(a.killStreak, 0);  // a fighter with life left keeps the streak open
  // The mobs' own damage counts against mobs too: the defenders decide.
  EXPECT_EQ(run.playerTotals[4].name, "Hydra");
  // Hydra's damage counts against mobs although Hydra is a defender, because side 1 is the mob
  // side.
  EXPECT_EQ(run.playerTotals[4].damageVsMobs, 70);
  EXPECT_EQ(run.playerTotals[4].siegeCount, 1);

  // 3 + 4 rounds come from Ala and Bob at perception 10; Hydra's value is outside the counted
  // range and adds nothing.
  EXPECT_EQ(run.perceptionCounters.roundsSurvived[10], 7);
  EXPECT_EQ(run.perceptionCounters.fighters[10], 2);
  EXPECT_EQ(run.perceptionCounters.fighters[0], 0);

  ASSERT_EQ(run.clanCount(), 2);
  // Klan, folded first as side 0, is entry 0; Potwory, created by the mob side, is entry 1.
  EXPECT_FALSE(run.clanTotals[0].createdForMobSide);
  EXPECT_EQ(run.clanTotals[0].won, 1);
  EXPECT_EQ(run.clanTotals[0].fighterCount, 2);
  EXPECT_EQ(run.clanTotals[0].weaponGroups[2].damage, 100);
  EXPECT_EQ(run.clanTotals[0].raceGroups[3].kills, 2);
  EXPECT_TRUE(run.clanTotals[1].createdForMobSide);
  EXPECT_EQ(run.clanTotals[1].lost, 1);

  // The mob clan's name later on a side of players: one entry, flag kept.
  resetSiege(run);
  run.siege.sides[0].name = "Potwory";
  run.siege.sides[1].name = "Klan";
  Participant cyd = cardFighter("Cyd", 1);
  cyd.damage = 30;
  addFighter(run.siege, 0, cyd);
  addFighter(run.siege, 1, cardFighter("Ala", 0));
  run.siege.sides[0].won = 1;
  run.siege.sides[1].lost = 1;
  foldSiege(run);
  ASSERT_EQ(run.clanCount(), 2);
  // Potwory is now a side of players, yet the flag set at creation remains.
  EXPECT_TRUE(run.clanTotals[1].createdForMobSide);
  EXPECT_EQ(run.clanTotals[1].won, 1);
  EXPECT_EQ(run.clanTotals[0].lost, 1);
  // Cyd's damage counts against players, because side 1 (Klan) is no side of mobs.
  EXPECT_EQ(run.playerTotals[static_cast<size_t>(entry(run, "Cyd", 1))].damageVsPlayers, 30);
  // Ala fights for Klan in both sieges, so both land on one entry.
  EXPECT_EQ(run.playerTotals[static_cast<size_t>(entry(run, "Ala", 0))].siegeCount, 2);
}

// The fixture's add registers a race 0 player in Klan and returns the entry's index; at gives
// direct access to an entry.
class FinishedRun : public ::testing::Test {
 protected:
  void SetUp() override { initRun(run); }
  int add(const std::string& name) { return findOrAddPlayer(run, name, 0, "Klan"); }
  PlayerTotals& at(int index) { return run.playerTotals[static_cast<size_t>(index)]; }

  AnalysisRun run;
};

TEST_F(FinishedRun, MedalsJoinTiesInRegistryOrderAndShowBrakWhenNobodyScored) {
  const int ala = add("Ala");  // the first identity of the run competes too
  const int bob = add("Bob");
  const int cyd = add("Cyd");
  EXPECT_EQ(ala, kFirstMedalCandidate);
  at(ala).kills = 4;
  at(bob).kills = 2;
  at(cyd).kills = 4;
  at(0).kills = 100;  // a mob entry never competes
  at(ala).reputation = -3;
  at(bob).reputation = 5;
  at(cyd).reputation = -7;
  // Bob and Cyd tie at 50 with weapon kind 2, which is medal row kMedalFirstCritical + 1; both
  // names join, each with its weapon.
  at(bob).bestCrit[2] = 50;
  at(bob).bestCritWeapon[2] = "Miecz";
  at(cyd).bestCrit[2] = 50;
  at(cyd).bestCritWeapon[2] = "Kama";
  at(bob).damageByLocation[3] = 40;
  at(cyd).statMax[kStatPerception] = 77;
  finishRun(run);

  struct Expected {
    int row;
    std::string text;
    int64_t value;
  };
  const Expected medals[] = {
      {kMedalKills, "Ala, Cyd", 4},
      {kMedalReputationGained, "Bob", 5},
      {kMedalReputationLost, "Cyd", -7},  // the smallest wins
      {kMedalPerception, "Cyd", 77},
      {kMedalFirstCritical + 1, "Bob (Miecz), Cyd (Kama)", 50},
      {kMedalFirstCritical, "brak", 0},
      {kMedalUpsetWins, "brak", 0},
  };
  for (const Expected& e : medals) {
    EXPECT_EQ(run.medals[e.row].text, e.text) << "row " << e.row;
    EXPECT_EQ(run.medals[e.row].value, e.value) << "row " << e.row;
  }
  // Only Bob has damage at location 3; location 0 has no damage at all and shows "brak".
  EXPECT_EQ(run.locationBest[3].text, "Bob");
  EXPECT_EQ(run.locationBest[3].value, 40);
  EXPECT_EQ(run.locationBest[0].text, "brak");
}

TEST_F(FinishedRun, FinishRunAveragesAccuraciesAndRanksByDamage) {
  const int ala = add("Ala");
  const int bob = add("Bob");
  const int idle = add("Idle");  // registered by a duplicate only
  // Ala's average is 7 / 2 rounded down to 3; Bob's second accuracy is 3 × 100 / 4 = 75.
  at(ala).damage = 7;
  at(ala).siegeCount = 2;
  at(ala).hits = 1;
  at(ala).attacks = 8;             // 12.5 -> 12
  at(ala).attacksNotDodged = 8;
  at(bob).damage = 30;
  at(bob).siegeCount = 1;
  at(bob).hits = 3;
  at(bob).attacks = 8;             // 37.5 -> 38
  at(bob).attacksNotDodged = 4;    // 75
  at(2).damage = 20;               // a mob is ranked like anyone
  finishRun(run);

  EXPECT_EQ(at(ala).averageDamage, 3);
  EXPECT_EQ(at(ala).accuracy, 12);
  EXPECT_EQ(at(bob).accuracy, 38);
  EXPECT_EQ(at(bob).accuracy2, 75);
  // Idle's zero attack counters become 1, so both accuracies are 0 / 1 = 0.
  EXPECT_EQ(at(idle).attacks, 1);
  EXPECT_EQ(at(idle).attacksNotDodged, 1);
  EXPECT_EQ(at(idle).accuracy, 0);
  EXPECT_EQ(at(idle).averageDamage, 0);

  ASSERT_EQ(run.sortIndex.size(), run.playerTotals.size());
  const size_t n = run.sortIndex.size();
  // Ascending ranking: Bob (30) is last, mob entry 2 (20) is before him, and Ala (7) is third from
  // the end.
  EXPECT_EQ(run.sortIndex[n - 1], bob);
  EXPECT_EQ(run.sortIndex[n - 2], 2);
  EXPECT_EQ(run.sortIndex[n - 3], ala);
  EXPECT_EQ(run.sortKeys[n - 1], 30);
  // The untouched entries have zero damage and sort to the front.
  EXPECT_EQ(run.sortKeys[0], 0);
}

}  // namespace
}  // namespace obleg::analyzer
