#include "player/loop_schedule.h"

#include <gtest/gtest.h>

namespace obleg::player {
namespace {

TEST(LoopSchedule, SectionsRunAtFirstPassThenByTheirOwnIntervals) {
  LoopSchedule schedule(0);
  int frames = 0, inputs = 0, ticks = 0;
  // 1 ms passes for 3 seconds.
  for (int64_t now = 0; now < 3 * kSecond; now += 1000) {
    frames += schedule.frameDue(now);
    inputs += schedule.inputDue(now);
    ticks += schedule.logicDue(now);
    schedule.secondDue(now);
  }
  EXPECT_EQ(frames, 60);
  EXPECT_EQ(inputs, 300);
  EXPECT_EQ(ticks, 215);  // 0, 14, 28, ... 2996 ms
  // The mark at 2 s counts the frames of 1050-2000 ms and the ticks of 1008-1996 ms.
  EXPECT_EQ(schedule.framesPerSecond(), 20);
  EXPECT_EQ(schedule.logicTicksPerSecond(), 71);
}

TEST(LoopSchedule, ALateSectionRunsOnceAndDoesNotCatchUp) {
  LoopSchedule schedule(0);
  EXPECT_TRUE(schedule.frameDue(0));
  EXPECT_FALSE(schedule.frameDue(49'999));
  EXPECT_TRUE(schedule.frameDue(200'000));  // three intervals late
  EXPECT_FALSE(schedule.frameDue(200'001));
  EXPECT_FALSE(schedule.frameDue(249'999));
  EXPECT_TRUE(schedule.frameDue(250'000));
}

TEST(LoopSchedule, TheLoopSleepsUntilTheNextSectionIsDue) {
  LoopSchedule schedule(0);
  EXPECT_EQ(schedule.untilNextDue(0), 0);  // nothing has run yet
  schedule.frameDue(0);
  schedule.inputDue(0);
  schedule.logicDue(0);
  EXPECT_EQ(schedule.untilNextDue(3'000), 7'000);  // input at 10 ms
  schedule.inputDue(10'000);
  EXPECT_EQ(schedule.untilNextDue(10'000), 4'000);  // logic at 14 ms
  EXPECT_EQ(schedule.untilNextDue(16'000), 0);      // logic is late
}

}  // namespace
}  // namespace obleg::player
