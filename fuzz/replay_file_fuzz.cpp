// One replay file through the player's model: loaded, played a few hundred
// ticks in both styles, sought to the start, the middle, the end and a point
// the input chooses, walked round by round both ways, and drawn once with the
// mouse over a fighter and over the progress bar. Beyond the sanitizers (which
// catch any read outside the fighter and event tables) it checks that the
// playback state stays in range and that every round jump moves the right way.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/surface/canvas.h"
#include "player/frame_painter.h"
#include "player/playback.h"
#include "player/siege.h"
#include "replay/glyphs_8x8.h"
#include "replay/replay_reader.h"

namespace {

using namespace obleg;

constexpr int kTicksPerStyle = 300;

[[noreturn]] void fail(const char* what, int value) {
  std::fprintf(stderr, "replay_file_fuzz: %s (%d)\n", what, value);
  std::abort();
}

void checkState(const Siege& siege, const Playback& playback) {
  if (playback.current < 0 || playback.current > siege.eventCount())
    fail("current event out of range", playback.current);
  if (playback.phase < 0 || playback.phase > 4) fail("phase out of range", playback.phase);
}

void checkRoundJumps(const Siege& siege, int from) {
  const int count = siege.eventCount();
  // Forwards: strictly onwards until the end, so at most one jump per event.
  int at = from;
  for (int jumps = 0; at < count; ++jumps) {
    const int next = nextRoundStart(siege, at);
    if (next <= at || next > count || jumps > count) fail("next round jump", next);
    at = next;
  }
  // Backwards: strictly back until the start.
  at = from;
  for (int jumps = 0; at > 0; ++jumps) {
    const int previous = previousRoundStart(siege, at);
    if (previous < 0 || previous >= at || jumps > count) fail("previous round jump", previous);
    at = previous;
  }
}

void play(Siege& siege, PresentationStyle style, int arbitrary) {
  Playback playback;
  const int count = siege.eventCount();
  for (const int target : {0, count / 2, count, arbitrary, -arbitrary}) {
    seekToEvent(siege, playback, target);
    checkState(siege, playback);
    for (int tick = 0; tick < kTicksPerStyle / 5; ++tick) {
      advance(siege, playback, style);
      checkState(siege, playback);
    }
    checkRoundJumps(siege, playback.current);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Canvas canvas(kScreenWidth, kScreenHeight, glyphs8x8());
  if (!canvas.valid()) fail("no canvas", 0);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Siege siege = buildSiege(readReplayLines(text));
  if (static_cast<int>(siege.fighters.size()) > kMaxFighters) fail("too many fighters", 0);
  if (siege.eventCount() > kMaxEvents) fail("too many events", siege.eventCount());
  rosterLines(siege);

  // A point of the input's own choosing, for the arbitrary seek.
  const int arbitrary = size == 0 ? 0 : static_cast<int>(data[size / 2]) * 16 - 8;
  play(siege, PresentationStyle::kActorWalks, arbitrary);
  play(siege, PresentationStyle::kBothMeet, arbitrary);

  // One frame in the middle of an event, the mouse over the first fighter's cell.
  Playback playback;
  seekToEvent(siege, playback, siege.eventCount() / 2);
  for (int tick = 0; tick < 3; ++tick) advance(siege, playback, PresentationStyle::kBothMeet);
  FrameView view;
  view.showKeys = size % 2 == 1;
  if (!siege.fighters.empty()) {
    view.mouseX = siege.fighters.front().x + kCellSize / 2;
    view.mouseY = siege.fighters.front().y + kCellSize / 2;
    const int hovered = hoveredFighter(siege, view.mouseX, view.mouseY);
    if (hovered < 0 || hovered >= static_cast<int>(siege.fighters.size()))
      fail("hovered fighter out of range", hovered);
  }
  drawFrame(canvas, siege, playback, view);
  // And with the mouse over the progress bar, whose event may lie past the end.
  for (int x = 0; x < kScreenWidth; x += 397) {
    if (!overProgressBar(x, kScreenHeight - 8)) continue;
    view.mouseX = x;
    view.mouseY = kScreenHeight - 8;
    drawFrame(canvas, siege, playback, view);
  }
  return 0;
}
