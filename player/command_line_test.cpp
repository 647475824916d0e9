/*
 * Checks both argument readers against fixed lists: the positional reader's path choice and echo,
 * the style and speed mappings, and the named options' accepted forms and rejections.
 */
#include "player/command_line.h"

#include <gtest/gtest.h>

namespace obleg::player {
namespace {

TEST(PlayerArguments, QuotesAreRemovedAndTheLastLongArgumentIsThePath) {
  // Traced: "\"\"" becomes empty, "c:/a/1.zrd" is the path, "abc" is too short, "\"\"/b/2.zrd"
  // replaces the path, then the empty argument stops reading, so "/ignored.zrd" is neither echoed
  // nor chosen.
  const PlayerArguments args =
      readPlayerArguments({"\"\"", "\"c:/a/1.zrd\"", "abc", "\"\"/b/2.zrd", "", "/ignored.zrd"});
  EXPECT_EQ(args.replayPath, "/b/2.zrd");
  // Each argument gives two lines: the fixed text first, then its number counted from 1 and its
  // unquoted value.
  const std::vector<std::string> echo = {
      "polecenie nie rozpozane", "arg 1 = ''",    "polecenie nie rozpozane",
      "arg 2 = 'c:/a/1.zrd'",    "polecenie nie rozpozane", "arg 3 = 'abc'",
      "polecenie nie rozpozane", "arg 4 = '/b/2.zrd'"};
  EXPECT_EQ(args.echo, echo);
  EXPECT_EQ(readPlayerArguments({"abc"}).replayPath, "");
}

TEST(PlayerArguments, StyleAnswerRoundsHalfToEven) {
  struct Case {
    const char* answer;
    PresentationStyle style;
  };
  // Halves go to the even neighbour, so "2.5" becomes 2 and "3.5" becomes 4, neither being 3; a
  // leading space is accepted.
  const Case cases[] = {
      {"3", PresentationStyle::kBothMeet},   {"3.4", PresentationStyle::kBothMeet},
      {"2.5", PresentationStyle::kActorWalks}, {"3.5", PresentationStyle::kActorWalks},
      {"2", PresentationStyle::kActorWalks}, {"trzy", PresentationStyle::kActorWalks},
      {"", PresentationStyle::kActorWalks},  {" 2.6", PresentationStyle::kBothMeet},
  };
  for (const Case& c : cases) EXPECT_EQ(styleFromAnswer(c.answer), c.style) << c.answer;
}

TEST(PlayerArguments, OwnOptionsForTheHeadlessModes) {
  ASSERT_TRUE(hasOwnOptions({"a.zrd", "--help"}));
  EXPECT_FALSE(hasOwnOptions({"a.zrd", "-x"}));
  const OwnOptions snapshot =
      readOwnOptions({"--snapshot", "12", "o.png", "--style", "3", "r.zrd"});
  ASSERT_TRUE(snapshot.headless.has_value()) << snapshot.error;
  EXPECT_EQ(snapshot.headless->kind, HeadlessRequest::Kind::kSnapshot);
  EXPECT_EQ(snapshot.headless->event, 12);
  EXPECT_EQ(snapshot.headless->output, "o.png");
  EXPECT_EQ(snapshot.headless->style, PresentationStyle::kBothMeet);
  EXPECT_EQ(snapshot.headless->replayPath, "r.zrd");
  const OwnOptions frames = readOwnOptions({"--frames", "out", "\"r.zrd\""});
  ASSERT_TRUE(frames.headless.has_value());
  EXPECT_EQ(frames.headless->kind, HeadlessRequest::Kind::kFrames);
  EXPECT_EQ(frames.headless->style, PresentationStyle::kActorWalks);
  EXPECT_EQ(frames.headless->replayPath, "r.zrd");
  EXPECT_TRUE(readOwnOptions({"--version"}).version);
  // Each list fails for a different reason: a non-numeric event, a missing value, a style outside
  // 2 and 3, two replay files, an unknown option, no headless mode, a speed not in the list, or
  // --debug with two files.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--snapshot", "x", "o.png", "r.zrd"},
        {"--snapshot", "1"},
        {"--frames", "out", "--style", "4", "r.zrd"},
        {"--frames", "out"},
        {"--frames", "out", "a.zrd", "b.zrd"},
        {"--loud", "r.zrd"},
        {"--style", "3", "r.zrd"},
        {"--frames", "out", "--speed", "3", "r.zrd"},
        {"--frames", "out", "--speed", "x4", "r.zrd"},
        {"--frames", "out", "--speed"},
        {"--debug", "a.zrd", "b.zrd"}}) {
    const OwnOptions options = readOwnOptions(bad);
    EXPECT_FALSE(options.headless.has_value());
    EXPECT_FALSE(options.error.empty()) << bad.front();
  }
}

TEST(PlayerArguments, SpeedForFramesAndDebugForTheWindow) {
  struct Case {
    const char* text;
    int speed;
  };
  // "3" and "64" are not speeds, and "1.0" fails because the match is on exact text, not value.
  const Case cases[] = {{"0.5", 0}, {"1", 1}, {"2", 2}, {"4", 3}, {"8", 4}, {"16", 5},
                        {"32", 6}, {"3", -1}, {"x4", -1}, {"", -1}, {"64", -1}, {"1.0", -1}};
  for (const Case& c : cases) EXPECT_EQ(speedFromText(c.text), c.speed) << c.text;
  const OwnOptions fast = readOwnOptions({"--frames", "out", "--speed", "32", "r.zrd"});
  ASSERT_TRUE(fast.headless.has_value()) << fast.error;
  EXPECT_EQ(fast.headless->speed, 6);
  EXPECT_FALSE(fast.headless->debug);
  // --debug alone opens the window, with or without a path.
  const OwnOptions window = readOwnOptions({"--debug", "\"r.zrd\""});
  EXPECT_TRUE(window.debug);
  EXPECT_FALSE(window.headless.has_value());
  EXPECT_TRUE(window.error.empty()) << window.error;
  // The quotes around the path are removed before it becomes the window's argument.
  EXPECT_EQ(window.windowArgs, std::vector<std::string>{"r.zrd"});
  EXPECT_TRUE(readOwnOptions({"--debug"}).windowArgs.empty());
  // With --snapshot it puts the counters on the picture.
  const OwnOptions counted = readOwnOptions({"--debug", "--snapshot", "0", "o.png", "r.zrd"});
  ASSERT_TRUE(counted.headless.has_value()) << counted.error;
  // Order does not matter: --debug before --snapshot still sets the headless request's debug flag.
  EXPECT_TRUE(counted.headless->debug);
}

}  // namespace
}  // namespace obleg::player
