#include "player/console_screen.h"

#include <gtest/gtest.h>

#include "replay/glyphs_8x8.h"

namespace obleg::player {
namespace {

TEST(ConsoleScreen, PromptTakesTypingAndBackspaceAndStaysAsALine) {
  ConsoleScreen screen;
  screen.print("robimy - a.zrd");
  screen.startPrompt("Wybierz styl prezentacji (2 lub 3):");
  EXPECT_TRUE(screen.prompting());
  screen.type("3.");
  screen.eraseLast();
  screen.eraseLast();
  screen.eraseLast();  // nothing left to erase
  screen.type("2");
  EXPECT_EQ(screen.finishPrompt(), "2");
  EXPECT_FALSE(screen.prompting());
  const std::vector<std::string> lines = {"robimy - a.zrd",
                                          "Wybierz styl prezentacji (2 lub 3):? 2"};
  EXPECT_EQ(screen.lines(), lines);
}

TEST(ConsoleScreen, LinesGoFromTheTopAndOnlyTheLastOnesThatFitAreShown) {
  platform::Canvas canvas(800, 600, replay::glyphs8x8());
  ConsoleScreen screen;
  screen.print("#");
  screen.draw(canvas);
  // The font's "#" has pixels in column 1 of its first rows; the next line is empty.
  EXPECT_EQ(canvas.pixel(1, 1), 0xFFFFFFu);
  EXPECT_EQ(canvas.pixel(1, 9), 0x000000u);
  for (int i = 0; i < 75; ++i) screen.print("");
  screen.draw(canvas);  // 76 lines, 75 rows: the "#" has scrolled away
  EXPECT_EQ(canvas.pixel(1, 1), 0x000000u);
}

}  // namespace
}  // namespace obleg::player
