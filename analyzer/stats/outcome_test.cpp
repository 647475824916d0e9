/*
 * Tests the outcome rules: a win needs kills that exactly match the other side's fighters; side 0
 * is tested first; the 1.3 upset bound is kept in integers; and an upset marks only the winners,
 * never against a side of mobs.
 */
#include "analyzer/stats/outcome.h"

#include <gtest/gtest.h>

namespace obleg::analyzer {
namespace {

// Race 0 makes this a player, not a mob.
Participant player(int64_t level) {
  Participant f;
  f.name = "p";
  f.race = 0;
  f.level = level;
  return f;
}

// Side 0 with three fighters, side 1 with four, with the given kill counts.
SiegeReport threeVersusFour(int64_t kills0, int64_t mobKills0, int64_t kills1, int64_t mobKills1) {
  SiegeReport siege;
  for (int i = 0; i < 3; ++i) addFighter(siege, 0, player(10));
  for (int i = 0; i < 4; ++i) addFighter(siege, 1, player(10));
  siege.sides[0].kills = kills0;
  siege.sides[0].mobKills = mobKills0;
  siege.sides[1].kills = kills1;
  siege.sides[1].mobKills = mobKills1;
  siege.sides[0].damage = 700;
  siege.sides[1].damage = 300;
  return siege;
}

TEST(Outcome, WinnerKillsExactlyAsManyAsTheOtherSideFielded) {
  struct Case {
    const char* what;
    int64_t kills0, mobKills0, kills1, mobKills1;
    int64_t won0, lost0, won1, lost1;
  };
  // Mob kills count toward the total: 1 + 3 reaches side 1's four fighters. Five kills against
  // four fighters misses the exact count, so both sides lose.
  const Case cases[] = {
      {"side 0 kills all four", 4, 0, 0, 0, 1, 0, 0, 1},
      {"players and mobs together", 1, 3, 0, 0, 1, 0, 0, 1},
      {"side 1 kills all three", 3, 0, 3, 0, 0, 1, 1, 0},
      {"neither reaches the count", 3, 0, 2, 0, 0, 1, 0, 1},
      {"more kills than opponents is no win", 5, 0, 2, 0, 0, 1, 0, 1},
      {"both reach it: side 0 is tested first", 4, 0, 3, 0, 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SiegeReport siege = threeVersusFour(c.kills0, c.mobKills0, c.kills1, c.mobKills1);
    decideOutcome(siege);
    EXPECT_EQ(siege.sides[0].won, c.won0);
    EXPECT_EQ(siege.sides[0].lost, c.lost0);
    EXPECT_EQ(siege.sides[1].won, c.won1);
    EXPECT_EQ(siege.sides[1].lost, c.lost1);
    EXPECT_EQ(siege.sides[0].damageTaken, 300);
    EXPECT_EQ(siege.sides[1].damageTaken, 700);
  }
}

TEST(Outcome, UpsetNeedsALevelSumAboveOnePointThreeTimesTheWinners) {
  EXPECT_FALSE(isUpsetWin(100, 130, false)) << "1.3 x 100 is exactly 130";
  EXPECT_TRUE(isUpsetWin(100, 131, false));
  // 13 × 25 = 325, and floorDiv(325, 10) = 32, which is not below 32; with 33 the win becomes an
  // upset.
  EXPECT_FALSE(isUpsetWin(25, 32, false)) << "floor(32.5) = 32 is not below 32";
  EXPECT_TRUE(isUpsetWin(25, 33, false));
  EXPECT_FALSE(isUpsetWin(100, 500, true));
  // Equal zero sums are no upset, because 0 < 0 is false.
  EXPECT_FALSE(isUpsetWin(0, 0, false));
}

TEST(Outcome, UpsetMarksEveryWinnerAndNeverAgainstMobs) {
  struct Case {
    const char* what;
    bool side1Mobs;
    bool side0Wins;
    int64_t levelsWinner, levelsLoser;
    int64_t expectedMark;
  };
  const Case cases[] = {
      {"side 0 beats a stronger side", false, true, 100, 131, 1},
      {"side 0 beats a side of 1.3 times its levels", false, true, 100, 130, 0},
      {"side 1 beats a stronger side 0", false, false, 100, 131, 1},
      {"side 0 beats mobs", true, true, 10, 1000, 0},
      {"mobs beat side 0: the mob test still applies", true, false, 10, 1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SiegeReport siege;
    // The winner's and loser's level sums are placed on sides 0 and 1 according to which side
    // wins.
    const int winner = c.side0Wins ? 0 : 1;
    const int64_t levels[2] = {c.side0Wins ? c.levelsWinner : c.levelsLoser,
                               c.side0Wins ? c.levelsLoser : c.levelsWinner};
    for (int s = 0; s < 2; ++s) {
      for (int i = 0; i < 2; ++i) {
        // Each side has two fighters that split its level sum, but levelSum is also set directly
        // because decideOutcome reads only that field.
        Participant f = player(levels[s] / 2);
        // Race -1 is what these cases use to make side 1 a side of mobs.
        if (s == 1 && c.side1Mobs) f.race = -1;
        addFighter(siege, s, f);
      }
      siege.sides[s].levelSum = levels[s];
    }
    // Two kills match the loser's two fighters, so the chosen side wins.
    siege.sides[winner].kills = 2;
    decideOutcome(siege);
    ASSERT_EQ(siege.sides[winner].won, 1);
    for (int s = 0; s < 2; ++s) {
      for (const Participant& f : siege.sides[s].fighters) {
        // Only the winners can carry the mark; the losers' fighters always stay at 0.
        EXPECT_EQ(f.upsetWin, s == winner ? c.expectedMark : 0);
      }
    }
  }
}

TEST(Outcome, TwoEmptySidesGiveSideZeroTheWin) {
  // Both sides empty: 0 - 0 - 0 = 0, so side 0 "killed everyone"; an empty
  // side 1 counts as a side of mobs, so no upset.
  SiegeReport siege;
  // Reached with no fighters and no levels at all.
  decideOutcome(siege);
  EXPECT_EQ(siege.sides[0].won, 1);
  EXPECT_EQ(siege.sides[1].lost, 1);
}

}  // namespace
}  // namespace obleg::analyzer
