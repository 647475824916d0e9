#include "player/playback.h"

#include <gtest/gtest.h>

#include <string>

#include "replay/replay_format.h"

namespace obleg::player {
namespace {

// Side 0: A (0, life 100), B (1, life 50); side 1: C (2, life 80), D (3, life 60).
std::string fighters() {
  std::string text;
  const char* nicks[] = {"A", "B", "C", "D"};
  const int lives[] = {100, 50, 80, 60};
  for (int i = 0; i < 4; ++i)
    text += replay::replayFighterLine(
                {i / 2, i % 2, nicks[i], i < 2 ? "L" : "P", 0, 1, "M", lives[i], 1, 1}) +
            "\r\n";
  return text;
}

std::string event(int side, int type, int actor, int target, int damage, int round = 1) {
  return replay::replayEventLine(round, side, type, actor, target, "Miecz", damage) + "\r\n";
}

Siege load(const std::string& events) { return buildSiege(readReplayLines(fighters() + events)); }

// Ticks until the current event moves on, at most `limit`; returns the ticks used.
int playEvent(Siege& siege, Playback& playback, PresentationStyle style, int limit = 1000) {
  const int start = playback.current;
  for (int tick = 1; tick <= limit; ++tick) {
    advance(siege, playback, style);
    if (playback.current != start) return tick;
  }
  return -1;
}

TEST(Playback, StepTowardMovesTenPixelsPerAxisUntilLessThanTenRemain) {
  ReplayFighter f;
  f.x = 100;
  f.y = 100;
  struct Case {
    int dx, dy, reached, x, y;
  };
  const Case cases[] = {
      {25, -30, 0, 110, 90}, {10, 0, 1, 110, 100}, {9, -9, 2, 100, 100},
      {-10, 40, 0, 90, 110}, {0, 0, 2, 100, 100},
  };
  for (const Case& c : cases) {
    f.x = 100;
    f.y = 100;
    EXPECT_EQ(stepToward(f, c.dx, c.dy), c.reached) << c.dx << "," << c.dy;
    EXPECT_EQ(f.x, c.x);
    EXPECT_EQ(f.y, c.y);
  }
}

TEST(Playback, StyleTwoActorWalksBesideTheTargetHitsAndWalksHome) {
  Siege siege = load(event(0, 0, 0, 2, 30) + event(1, 0, 2, 0, 5));
  Playback playback;
  advance(siege, playback, PresentationStyle::kActorWalks);  // phase 0 -> 1
  EXPECT_EQ(playback.phase, 1);
  // A walks from (60, 20) to beside C: (700 - 40, 20): 60 steps along x.
  int ticks = 0;
  while (playback.phase == 1 && ticks < 200) {
    advance(siege, playback, PresentationStyle::kActorWalks);
    ++ticks;
  }
  EXPECT_EQ(ticks, 61);  // 60 steps and the tick that finds both axes reached
  EXPECT_EQ(siege.fighters[0].x, 660);
  EXPECT_EQ(siege.fighters[2].hp, 50);
  EXPECT_EQ(siege.sides[0].damageDealt, 30);
  EXPECT_EQ(siege.sides[1].lifeNow, 110);
  EXPECT_EQ(playEvent(siege, playback, PresentationStyle::kActorWalks), 61);
  EXPECT_EQ(siege.fighters[0].x, 60);
  EXPECT_EQ(playback.phase, 0);
  // Side 1 stands to the right of its target.
  advance(siege, playback, PresentationStyle::kActorWalks);
  while (playback.phase == 1) advance(siege, playback, PresentationStyle::kActorWalks);
  EXPECT_EQ(siege.fighters[2].x, 100);
  EXPECT_EQ(siege.sides[1].damageDealt, 5);
}

TEST(Playback, StyleThreeBothMeetWaitAndAnActorActingTwiceStaysInTheMiddle) {
  Siege siege = load(event(0, 0, 0, 2, 30) + event(0, 3, 0, 3, 20) + event(1, 1, 3, 1, 0));
  Playback playback;
  const PresentationStyle style = PresentationStyle::kBothMeet;
  advance(siege, playback, style);
  while (playback.phase == 1) advance(siege, playback, style);
  EXPECT_EQ(siege.fighters[0].x, kCentreX - 80);
  EXPECT_EQ(siege.fighters[0].y, kCentreY);
  EXPECT_EQ(siege.fighters[2].x, kCentreX + 40);
  for (int i = 0; i < 19; ++i) advance(siege, playback, style);
  EXPECT_EQ(playback.phase, 2);
  EXPECT_EQ(siege.fighters[2].hp, 80);
  advance(siege, playback, style);  // the 20th tick applies the damage
  EXPECT_EQ(playback.phase, 3);
  EXPECT_EQ(siege.fighters[2].hp, 50);
  for (int i = 0; i < 30; ++i) advance(siege, playback, style);
  EXPECT_EQ(playback.phase, 4);
  // A acts again next: A stays, C walks home.
  playEvent(siege, playback, style);
  EXPECT_EQ(playback.current, 1);
  EXPECT_EQ(siege.fighters[0].x, kCentreX - 80);
  EXPECT_EQ(siege.fighters[2].x, 700);
  // After the second event A walks home; D is the next event's actor, not its target.
  playEvent(siege, playback, style);
  EXPECT_EQ(siege.fighters[0].x, 60);
  EXPECT_EQ(siege.fighters[3].x, 700);
  // Side 1 acts: D goes to the right point, B to the left one.
  advance(siege, playback, style);
  while (playback.phase == 1) advance(siege, playback, style);
  EXPECT_EQ(siege.fighters[3].x, kCentreX + 40);
  EXPECT_EQ(siege.fighters[1].x, kCentreX - 80);
  // The last event: nobody stays in the middle, whoever fighter 0 is.
  playEvent(siege, playback, style);
  EXPECT_EQ(playback.current, 3);
  EXPECT_EQ(siege.fighters[3].x, 700);
  EXPECT_EQ(siege.fighters[1].x, 60);
}

TEST(Playback, DeathsPassOneEventPerTickAndTheEndStopsPlayback) {
  Siege siege = load(event(0, 4, 2, 0, 0) + event(0, 4, 3, -1, 0));
  Playback playback;
  advance(siege, playback, PresentationStyle::kBothMeet);
  EXPECT_EQ(playback.current, 1);
  EXPECT_TRUE(siege.fighters[2].down);
  EXPECT_FALSE(siege.fighters[3].down);
  advance(siege, playback, PresentationStyle::kBothMeet);
  EXPECT_EQ(playback.current, 2);
  EXPECT_TRUE(siege.fighters[3].down);
  advance(siege, playback, PresentationStyle::kBothMeet);
  EXPECT_EQ(playback.current, 2);
  EXPECT_EQ(siege.fighters[2].hp, 80);  // a death takes no life; it only lays him down
}

// A fighter brought to 0 stands until his death line; a heal gives its healer
// (the one fighter the file names) the amount up to his full life, and his
// side as much. Seeking replays both.
TEST(Playback, HealsAndDeathsArePlayedAndReplayedBySeeking) {
  const std::string heal = replay::replayHealLine(1, 0, 1, "Tchnienie", 30) + "\r\n";
  const std::string bigHeal = replay::replayHealLine(1, 0, 1, "Tchnienie", 500) + "\r\n";
  Siege siege = load(event(1, 0, 2, 1, 45) + heal + bigHeal + event(1, 0, 3, 1, 50) +
                     event(1, 4, 1, -1, 0));
  Playback playback;
  seekToEvent(siege, playback, 1);
  EXPECT_EQ(siege.fighters[1].hp, 5);
  advance(siege, playback, PresentationStyle::kActorWalks);  // the heal
  EXPECT_EQ(playback.current, 2);
  EXPECT_EQ(siege.fighters[1].hp, 35);
  EXPECT_EQ(siege.sides[0].lifeNow, 135);
  advance(siege, playback, PresentationStyle::kActorWalks);  // up to his full life only
  EXPECT_EQ(siege.fighters[1].hp, 50);
  EXPECT_EQ(siege.sides[0].lifeNow, 150);
  seekToEvent(siege, playback, 4);  // the blow took him to 0; his death is next
  EXPECT_EQ(siege.fighters[1].hp, 0);
  EXPECT_FALSE(siege.fighters[1].down);
  seekToEvent(siege, playback, 5);
  EXPECT_TRUE(siege.fighters[1].down);
  EXPECT_EQ(siege.sides[0].lifeNow, 100);
  EXPECT_EQ(siege.sides[1].damageDealt, 95);
  seekToEvent(siege, playback, 2);  // back before the death and the second heal
  EXPECT_FALSE(siege.fighters[1].down);
  EXPECT_EQ(siege.fighters[1].hp, 35);
}

TEST(Playback, DamageIsClampedAtTheTargetsRemainingLife) {
  Siege siege = load(event(1, 3, 2, 1, 70) + event(1, 0, 3, 1, 10) + event(0, 0, 0, 2, -40));
  applyDamage(siege, 0, 1);
  EXPECT_EQ(siege.fighters[1].hp, 0);
  EXPECT_EQ(siege.sides[1].damageDealt, 50);
  EXPECT_EQ(siege.sides[0].lifeNow, 100);
  applyDamage(siege, 1, 1);  // already at 0
  EXPECT_EQ(siege.fighters[1].hp, 0);
  EXPECT_EQ(siege.sides[1].damageDealt, 50);
  applyDamage(siege, 2, 0);  // a negative amount in a damaged file heals nobody
  EXPECT_EQ(siege.fighters[2].hp, 80);
  EXPECT_EQ(siege.sides[0].damageDealt, 0);
}

TEST(Playback, SeekingRebuildsTheStateAtAnyEvent) {
  // The second event carries side 0 but its actor is on side 1: seeking
  // credits the actor's side.
  Siege siege = load(event(0, 0, 0, 2, 30) + event(0, 0, 3, 1, 60) + event(1, 4, 1, 3, 0) +
                     event(1, 2, 2, 0, 0));
  Playback playback;
  for (int i = 0; i < 5; ++i) advance(siege, playback, PresentationStyle::kActorWalks);
  seekToEvent(siege, playback, 4);
  EXPECT_EQ(playback.current, 4);
  EXPECT_EQ(siege.fighters[2].hp, 50);
  EXPECT_EQ(siege.fighters[1].hp, 0);
  EXPECT_EQ(siege.sides[0].damageDealt, 30);
  EXPECT_EQ(siege.sides[1].damageDealt, 50);
  EXPECT_EQ(siege.sides[0].lifeNow, 100);
  EXPECT_EQ(siege.sides[1].lifeNow, 110);
  EXPECT_EQ(siege.fighters[0].x, 60);  // home again although it had started walking
  seekToEvent(siege, playback, 0);
  EXPECT_EQ(playback.phase, 0);
  EXPECT_EQ(siege.fighters[1].hp, 50);
  EXPECT_EQ(siege.sides[0].lifeNow, 150);
  EXPECT_EQ(siege.sides[1].damageDealt, 0);
  seekToEvent(siege, playback, 99);  // held at the end
  EXPECT_EQ(playback.current, 4);
  seekToEvent(siege, playback, -5);
  EXPECT_EQ(playback.current, 0);
}

TEST(Playback, RoundsForTextsAndRoundJumps) {
  Siege siege = load(event(0, 0, 0, 2, 1, 0) + event(0, 0, 0, 2, 1, 1) + event(0, 0, 0, 2, 1, 1) +
                     event(0, 0, 0, 2, 1, 2) + event(0, 0, 0, 2, 1, 2));
  EXPECT_EQ(roundAt(siege, 2), 1);
  EXPECT_EQ(roundAt(siege, 5), 2);  // past the last event
  EXPECT_EQ(nextRoundStart(siege, 0), 1);
  EXPECT_EQ(nextRoundStart(siege, 1), 3);
  EXPECT_EQ(nextRoundStart(siege, 3), 5);
  // Back: to the current round's start first, from there to the round before.
  EXPECT_EQ(previousRoundStart(siege, 4), 3);
  EXPECT_EQ(previousRoundStart(siege, 3), 1);
  EXPECT_EQ(previousRoundStart(siege, 2), 1);
  EXPECT_EQ(previousRoundStart(siege, 1), 0);
  EXPECT_EQ(previousRoundStart(siege, 5), 3);  // from the end: the last round's start
  const Siege empty = buildSiege(readReplayLines(fighters()));
  EXPECT_EQ(roundAt(empty, 0), 0);
  EXPECT_EQ(nextRoundStart(empty, 0), 0);
  EXPECT_EQ(previousRoundStart(empty, 0), 0);
}

}  // namespace
}  // namespace obleg::player
