// Inputs of the replay file fuzz target replayed through the same checks in
// this build (the fuzz target runs only in its clang build): every seed and
// every input that once found a fault loads, plays in both styles, seeks, jumps
// by rounds and draws within the player's tables.
#include <gtest/gtest.h>

#include "replay/glyphs_8x8.h"
#include "tests/support/fuzz_inputs.h"
#include "tests/support/replay_play_check.h"

namespace obleg::player {
namespace {

TEST(ReplayFileInputs, SeedsPlayWithinTheTables) {
  platform::Canvas canvas(kScreenWidth, kScreenHeight, replay::glyphs8x8());
  ASSERT_TRUE(canvas.valid());
  const auto inputs = fuzzInputs("replay_file");
  ASSERT_FALSE(inputs.empty());
  for (const auto& [name, text] : inputs)
    EXPECT_EQ(replay_play::playAndCheck(text, canvas), "") << name;
}

}  // namespace
}  // namespace obleg::player
