#include "player/frame_painter.h"

#include <gtest/gtest.h>

#include <string>

#include "replay/glyphs_8x8.h"
#include "replay/replay_format.h"

namespace obleg::player {
namespace {

constexpr platform::Rgb kBackground = 0x00192D;

// Side 0: "Łucja" (ISO-8859-2 Ł = A3), life 100, and Bob, life 40;
// side 1: Cyd, life 80. Ten events, the first a hit of 30 on Cyd.
Siege smallSiege(int events = 10) {
  std::string text =
      replay::replayFighterLine({0, 0, "\xa3ucja", "Lewi", 0, 1, "K", 100, 11, 12}) + "\r\n" +
      replay::replayFighterLine({0, 1, "Bob", "Lewi", 1, 1, "M", 40, 13, 14}) + "\r\n" +
      replay::replayFighterLine({1, 0, "Cyd", "Prawi", -1, 1, "M", 80, 15, 16}) + "\r\n";
  for (int e = 0; e < events; ++e)
    text += replay::replayEventLine(e / 3 + 1, e == 1 ? 1 : 0, 0, e == 1 ? 2 : 0, e == 1 ? 1 : 2,
                            "N\xf3\xbf", e == 1 ? 40 : 30) +
            "\r\n";
  return buildSiege(readReplayLines(text));
}

class FramePainter : public ::testing::Test {
 protected:
  platform::Rgb drawn(int x, int y) { return canvas.pixel(x, y); }
  void draw(const Siege& siege, const Playback& playback, const FrameView& view = {}) {
    drawFrame(canvas, siege, playback, view);
  }
  platform::Canvas canvas{kScreenWidth, kScreenHeight, replay::glyphs8x8()};
};

TEST_F(FramePainter, FightersAliveAndDeadWithTheirLifeBars) {
  Siege siege = smallSiege();
  Playback playback;
  seekToEvent(siege, playback, 2);  // Cyd lost 30 of 80, Bob all 40
  playback.current = siege.eventCount();  // nobody highlighted
  ASSERT_TRUE(canvas.valid());
  draw(siege, playback);
  EXPECT_EQ(drawn(400, 400), kBackground);
  // Łucja at (60, 20): a side-0 box with a full bar, both edges included.
  EXPECT_EQ(drawn(70, 30), 0xFF3300u);
  EXPECT_EQ(drawn(90, 50), 0xFF3300u);
  EXPECT_EQ(drawn(69, 30), kBackground);
  EXPECT_EQ(drawn(60, 22), 0x33DD33u);  // row 20 is under the clan header's outline
  EXPECT_EQ(drawn(100, 25), 0x33DD33u);
  EXPECT_EQ(drawn(60, 26), kBackground);
  // Cyd at (700, 20), 50 of 80: floor(25) pixels green.
  EXPECT_EQ(drawn(725, 22), 0x33DD33u);
  EXPECT_EQ(drawn(726, 22), 0x777733u);
  EXPECT_EQ(drawn(740, 22), 0x777733u);
  // Bob at (60, 60) has no life left but the log has not laid him down: he
  // stands, with an empty bar.
  EXPECT_EQ(drawn(80, 80), 0xFF3300u);
  EXPECT_EQ(drawn(61, 62), 0x777733u);
  // Once his death has been played: a grey circle of radius 10 around (80, 80), no bar.
  siege.fighters[1].down = true;
  draw(siege, playback);
  EXPECT_EQ(drawn(80, 80), 0xCCCCCCu);
  EXPECT_EQ(drawn(70, 80), 0xCCCCCCu);
  EXPECT_EQ(drawn(71, 71), kBackground);
  EXPECT_EQ(drawn(61, 62), kBackground);
}

TEST_F(FramePainter, CurrentEventIsHighlightedWithItsArrowAndBox) {
  Siege siege = smallSiege();
  Playback playback;
  playback.phase = 2;
  draw(siege, playback);
  EXPECT_EQ(drawn(66, 26), 0xAAAAAAu);   // Łucja's frame box
  EXPECT_EQ(drawn(706, 26), 0xAAAAAAu);  // Cyd's
  // The event box and its outline, right and bottom edges included.
  EXPECT_EQ(drawn(kCentreX, 60), 0x000000u);
  EXPECT_EQ(drawn(kCentreX + 76, 85), 0xDDDDDDu);
  EXPECT_EQ(drawn(kCentreX - 76, 40), 0xDDDDDDu);
  // Side 0 acts: the arrow points right, its head filled.
  for (const auto& [x, y] : {std::pair{kCentreX + 10, 100}, {kCentreX + 40, 100},
                             {kCentreX + 2, 92}, {kCentreX - 30, 100}, {kCentreX - 60, 97}})
    EXPECT_EQ(drawn(x, y), 0xCC0000u) << x << "," << y;
  EXPECT_EQ(drawn(kCentreX + 60, 100), 0xCC0000u);  // the lines' end points are drawn
  EXPECT_EQ(drawn(kCentreX + 61, 100), kBackground);
  EXPECT_EQ(drawn(kCentreX + 30, 91), kBackground);
  EXPECT_EQ(drawn(kCentreX - 30, 96), kBackground);
  EXPECT_EQ(drawn(kCentreX - 10, 100), 0xCC0000u);  // the shaft

  seekToEvent(siege, playback, 1);  // side 1 acts: the mirror image
  draw(siege, playback);
  EXPECT_EQ(drawn(kCentreX - 10, 100), 0xCC0000u);
  EXPECT_EQ(drawn(kCentreX - 40, 100), 0xCC0000u);
  EXPECT_EQ(drawn(kCentreX + 50, 103), 0xCC0000u);
  EXPECT_EQ(drawn(kCentreX - 30, 91), kBackground);
  EXPECT_EQ(drawn(kCentreX, 60), kBackground);  // phase 0: no event box
}

TEST_F(FramePainter, ProgressBarWidthAndNothingForTheEmptyEventAfterTheLast) {
  Siege siege = smallSiege();
  Playback playback;
  seekToEvent(siege, playback, 5);  // p = floor(790 / 10 * 5) = 395
  draw(siege, playback);
  const int y = kScreenHeight - 10;
  EXPECT_EQ(drawn(6, y), 0x00BB00u);
  EXPECT_EQ(drawn(401, y), 0x00BB00u);
  EXPECT_EQ(drawn(402, y), 0x000000u);
  EXPECT_EQ(drawn(5, y), 0xDDDDDDu);
  EXPECT_EQ(drawn(795, kScreenHeight - 5), 0xDDDDDDu);

  seekToEvent(siege, playback, 10);
  draw(siege, playback);
  EXPECT_EQ(drawn(794, y), 0x00BB00u);
  EXPECT_EQ(drawn(kCentreX + 10, 100), kBackground);  // no arrow
  EXPECT_EQ(drawn(66, 26), kBackground);              // nobody highlighted

  seekToEvent(siege, playback, 0);
  draw(siege, playback);
  EXPECT_EQ(drawn(6, y), 0x000000u);  // nothing played, nothing green

  Siege empty = smallSiege(0);
  Playback none;
  FrameView overBar;
  overBar.mouseX = 400;
  overBar.mouseY = kScreenHeight - 10;
  draw(empty, none, overBar);
  EXPECT_EQ(drawn(6, y), 0x000000u);
  EXPECT_EQ(drawn(kCentreX, kScreenHeight - 45), 0x000000u);  // the bar's tooltip box
}

TEST_F(FramePainter, PolishLettersAreDrawnWithTheirGlyphs) {
  Siege siege = smallSiege();
  Playback playback;
  draw(siege, playback);
  // The sentence "Łucja atakuje Cyd, bronią Nóż, ..." at (10, H - 50): check
  // the ą (Windows-1250 B9) and the Ł (ISO-8859-2 A3) cell by cell.
  const std::string sentence = "\xa3ucja atakuje Cyd, broni\xb9 N\xf3\xbf, zadaje 30 dmg.";
  for (const char letter : {'\xb9', '\xa3', '\xbf'}) {
    const int column = static_cast<int>(sentence.find(letter));
    const int glyph = static_cast<unsigned char>(letter);
    int set = 0;
    for (int row = 0; row < 8; ++row) {
      for (int bit = 0; bit < 8; ++bit) {
        const bool on = (replay::glyphs8x8()[8 * glyph + row] & (0x80 >> bit)) != 0;
        set += on;
        EXPECT_EQ(drawn(10 + 8 * column + bit, kScreenHeight - 50 + row),
                  on ? 0xFFFFFFu : kBackground)
            << "glyph " << glyph << " row " << row << " bit " << bit;
      }
    }
    EXPECT_GT(set, 10);
  }
}

TEST_F(FramePainter, FighterTooltipSideDependsOnTheCell) {
  Siege siege = smallSiege();
  Playback playback;
  FrameView view;
  view.mouseX = 80;  // over Łucja at (60, 20): the card to the right, from x = 105
  view.mouseY = 40;
  EXPECT_EQ(hoveredFighter(siege, 80, 40), 0);
  EXPECT_EQ(hoveredFighter(siege, 60, 40), -1);  // on the edge is not inside
  draw(siege, playback, view);
  EXPECT_EQ(drawn(105, 0), 0xDDDDDDu);
  EXPECT_EQ(drawn(255, 60), 0xDDDDDDu);  // b = 150
  EXPECT_EQ(drawn(150, 30), 0x000000u);
  view.mouseX = 720;  // over Cyd at (700, 20): to the left, ending at x = 695
  draw(siege, playback, view);
  EXPECT_EQ(drawn(695, 30), 0xDDDDDDu);
  EXPECT_EQ(drawn(545, 30), 0xDDDDDDu);
  EXPECT_EQ(drawn(600, 30), 0x000000u);
}

TEST_F(FramePainter, KeyListOnlyWhenAskedFor) {
  Siege siege = smallSiege();
  Playback playback;
  FrameView view;
  draw(siege, playback, view);
  EXPECT_EQ(drawn(kCentreX - 130, 150), kBackground);
  view.showKeys = true;
  draw(siege, playback, view);
  EXPECT_EQ(drawn(kCentreX - 130, 150), 0xDDDDDDu);
  EXPECT_EQ(drawn(kCentreX + 100, 200), 0x000000u);
}

TEST(FrameGeometry, SeekingPointOnTheBar) {
  Siege siege = smallSiege();
  EXPECT_TRUE(overProgressBar(6, kScreenHeight - 24));
  EXPECT_FALSE(overProgressBar(5, kScreenHeight - 10));
  EXPECT_FALSE(overProgressBar(400, kScreenHeight - 25));
  EXPECT_FALSE(overProgressBar(400, kScreenHeight));
  EXPECT_EQ(eventAtBar(siege, 6), 0);
  EXPECT_EQ(eventAtBar(siege, 400), 5);  // 10 / 790 * 395 + 0.5
  EXPECT_EQ(eventAtBar(siege, 794), 10);
}

// Pixels of `colour` in the rectangle, both corners included.
int countColour(platform::Canvas& canvas, int left, int top, int right, int bottom,
                platform::Rgb colour) {
  int n = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) n += canvas.pixel(x, y) == colour ? 1 : 0;
  return n;
}

TEST(EventSentence, EachKindOfEventTellsWhatItIs) {
  std::string text = replay::replayFighterLine({0, 0, "Ala", "L", 0, 1, "K", 100, 1, 1}) +
                     "\r\n" +
                     replay::replayFighterLine({1, 0, "Ola", "P", 0, 1, "K", 100, 1, 1}) + "\r\n";
  const struct {
    int type;
    int target;
    int amount;
    const char* sentence;
  } cases[] = {
      {0, 1, 25, "Ala atakuje Ola, broni\xb9 Topor, zadaje 25 dmg."},
      {1, 1, 0, "Ala atakuje Ola, broni\xb9 Topor, zadaje 0 dmg."},
      {3, 1, 60, "Ala atakuje Ola, broni\xb9 Topor, zadaje 60 dmg."},
      {4, -1, 0, "Ala GINIE"},
      {5, 0, 30, "Ala: UZDROWIENIE/TCHNIENIE (Topor), +30 HP."},
      {6, 0, 0, "Ala: LELUM POLELUM"},
  };
  for (const auto& c : cases)
    text += replay::replayEventLine(1, 0, c.type, 0, c.target, "Topor", c.amount) + "\r\n";
  const Siege siege = buildSiege(readReplayLines(text));
  ASSERT_EQ(siege.eventCount(), 6);
  for (int e = 0; e < 6; ++e) EXPECT_EQ(eventSentence(siege, siege.events[e]), cases[e].sentence);
}

TEST_F(FramePainter, PausedTheCurrentEventShowsItsBoxWhateverItsPhase) {
  // A death: its box while paused, only the dying fighter highlighted, no arrow.
  Siege siege = smallSiege(2);
  siege.events[0].type = replay::kEventDeath;
  Playback playback;
  FrameView view;
  draw(siege, playback, view);  // playing, phase 0: no box
  EXPECT_EQ(drawn(kCentreX - 76, 40), kBackground);
  view.paused = true;
  draw(siege, playback, view);
  EXPECT_EQ(drawn(kCentreX - 76, 40), 0xDDDDDDu);
  // "GINIE" centred: 5 glyphs from cx - 20, drawn in white on the box.
  EXPECT_GT(countColour(canvas, kCentreX - 20, 50, kCentreX + 19, 57, 0xFFFFFF), 20);
  EXPECT_EQ(countColour(canvas, kCentreX - 74, 50, kCentreX - 21, 57, 0xFFFFFF), 0);
  EXPECT_EQ(drawn(66, 26), 0xAAAAAAu);   // Łucja, who dies
  EXPECT_EQ(drawn(706, 26), kBackground);  // Cyd: no frame box, not highlighted
  EXPECT_EQ(drawn(kCentreX + 10, 100), kBackground);  // no arrow
}

TEST_F(FramePainter, StatusLineRoundMarksAndCountersOnlyWithDebug) {
  Siege siege = smallSiege();  // rounds 1, 2, 3, 4 begin at events 0, 3, 6, 9
  ASSERT_EQ(siege.roundStarts, (std::vector<int>{3, 6, 9}));
  Playback playback;
  FrameView view;
  view.framesPerSecond = 20;
  draw(siege, playback, view);
  for (int start : siege.roundStarts) {
    const int x = 6 + 790 * start / 10;
    for (int y = 576; y <= 578; ++y) EXPECT_EQ(drawn(x, y), 0x888888u) << x << "," << y;
    EXPECT_EQ(drawn(x, 579), 0x000000u);
    EXPECT_EQ(drawn(x + 1, 577), 0x000000u);
  }
  // Playing at x1: "x1" at (10, 564), no "PAUZA"; the key hint ends 10 pixels from the right.
  EXPECT_GT(countColour(canvas, 10, 564, 25, 571, 0xFFFFFF), 5);
  EXPECT_EQ(countColour(canvas, 26, 564, 60, 571, 0xFFFFFF), 0);
  EXPECT_GT(countColour(canvas, 694, 564, 789, 571, 0xFFFFFF), 30);
  EXPECT_EQ(countColour(canvas, 0, 0, 40, 7, 0xFFFFFF), 0);  // no counters
  view.paused = true;
  view.speed = 6;
  view.debug = true;
  draw(siege, playback, view);
  // "PAUZA x32": the speed moves right by six glyphs.
  EXPECT_GT(countColour(canvas, 10, 564, 49, 571, 0xFFFFFF), 20);
  EXPECT_GT(countColour(canvas, 58, 564, 81, 571, 0xFFFFFF), 8);
  EXPECT_GT(countColour(canvas, 0, 0, 40, 7, 0xFFFFFF), 20);  // "FPS: 20, ..."
}

TEST_F(FramePainter, SkippedLinesAndTheClosingLineAreOnTheField) {
  Siege siege = smallSiege();
  Playback playback;
  draw(siege, playback);
  EXPECT_EQ(countColour(canvas, 300, 564, 500, 571, 0xFFFFFF), 0);  // nothing left out
  EXPECT_GT(countColour(canvas, 10, 550, 400, 557, 0xFFFFFF), 50);  // the event's sentence
  siege.skippedLines.badEvents = 3;
  seekToEvent(siege, playback, siege.eventCount());
  draw(siege, playback);
  // "pominieto linii: 3", 18 glyphs centred: from cx - 72 to cx + 71.
  EXPECT_GT(countColour(canvas, kCentreX - 72, 564, kCentreX + 71, 571, 0xFFFFFF), 40);
  // At the end: the closing line centred where the sentence stood; nobody
  // died, a draw.
  const std::string closing = closingLine(siege);
  EXPECT_EQ(closing, "KONIEC OBLEZENIA: REMIS");
  const int half = 4 * static_cast<int>(closing.size());
  EXPECT_GT(countColour(canvas, kCentreX - half, 550, kCentreX + half - 1, 557, 0xFFFFFF), 60);
  EXPECT_EQ(countColour(canvas, 0, 550, kCentreX - half - 1, 557, 0xFFFFFF), 0);
}

}  // namespace
}  // namespace obleg::player
