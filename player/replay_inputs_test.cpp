// Inputs of the replay file fuzz target replayed through the same checks in
// this build (the fuzz target runs only in its clang build): every seed and
// every input that once found a fault loads, plays in both styles, seeks, jumps
// by rounds and draws within the player's tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "replay/glyphs_8x8.h"
#include "tests/support/replay_play_check.h"

namespace obleg {
namespace {

namespace fs = std::filesystem;

TEST(ReplayFileInputs, SeedsPlayWithinTheTables) {
  Canvas canvas(kScreenWidth, kScreenHeight, glyphs8x8());
  ASSERT_TRUE(canvas.valid());
  int inputs = 0;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(OBLEG_SOURCE_DIR) / "fuzz/corpus/replay_file")) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(replay_play::playAndCheck(text, canvas), "") << entry.path().filename();
    ++inputs;
  }
  EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace obleg
