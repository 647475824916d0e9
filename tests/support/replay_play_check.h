// One replay file through the player's model: loaded, played a few hundred
// ticks in both styles, sought to the start, the middle, the end and a point
// the input chooses, walked round by round both ways, and drawn once with the
// mouse over a fighter and over the progress bar. Beyond the sanitizers (which
// catch any read outside the fighter and event tables) the playback state must
// stay in range and every round jump move the right way. Shared by the fuzz
// target and the unit tests that replay its inputs.
#pragma once

#include <string>
#include <string_view>

#include "platform/surface/canvas.h"
#include "player/frame_painter.h"
#include "player/playback.h"
#include "player/siege.h"
#include "replay/replay_reader.h"

namespace obleg::replay_play {

using namespace obleg::player;

inline constexpr int kTicksPerStyle = 300;

inline std::string problem(const char* what, int value) {
  return std::string(what) + " (" + std::to_string(value) + ")";
}

inline std::string checkState(const Siege& siege, const Playback& playback) {
  if (playback.current < 0 || playback.current > siege.eventCount())
    return problem("current event out of range", playback.current);
  if (playback.phase < 0 || playback.phase > 4)
    return problem("phase out of range", playback.phase);
  return {};
}

inline std::string checkRoundJumps(const Siege& siege, int from) {
  const int count = siege.eventCount();
  // Forwards: strictly onwards until the end, so at most one jump per event.
  int at = from;
  for (int jumps = 0; at < count; ++jumps) {
    const int next = nextRoundStart(siege, at);
    if (next <= at || next > count || jumps > count) return problem("next round jump", next);
    at = next;
  }
  // Backwards: strictly back until the start.
  at = from;
  for (int jumps = 0; at > 0; ++jumps) {
    const int previous = previousRoundStart(siege, at);
    if (previous < 0 || previous >= at || jumps > count)
      return problem("previous round jump", previous);
    at = previous;
  }
  return {};
}

inline std::string play(Siege& siege, PresentationStyle style, int arbitrary) {
  Playback playback;
  const int count = siege.eventCount();
  for (const int target : {0, count / 2, count, arbitrary, -arbitrary}) {
    seekToEvent(siege, playback, target);
    std::string found = checkState(siege, playback);
    for (int tick = 0; found.empty() && tick < kTicksPerStyle / 5; ++tick) {
      advance(siege, playback, style);
      found = checkState(siege, playback);
    }
    if (found.empty()) found = checkRoundJumps(siege, playback.current);
    if (!found.empty()) return found;
  }
  return {};
}

// Empty when the file kept every property; else what went wrong.
inline std::string playAndCheck(std::string_view text, platform::Canvas& canvas) {
  const ReplayLines lines = readReplayLines(text);
  Siege siege = buildSiege(lines);
  if (static_cast<int>(siege.fighters.size()) > kMaxFighters) return "too many fighters";
  if (siege.eventCount() > static_cast<int>(lines.events.size()))
    return problem("more events than event lines", siege.eventCount());
  rosterLines(siege);

  // A point of the input's own choosing, for the arbitrary seek.
  const int arbitrary =
      text.empty() ? 0 : static_cast<unsigned char>(text[text.size() / 2]) * 16 - 8;
  for (const PresentationStyle style : {PresentationStyle::kActorWalks,
                                        PresentationStyle::kBothMeet}) {
    const std::string found = play(siege, style, arbitrary);
    if (!found.empty()) return found;
  }

  // One frame in the middle of an event, the mouse over the first fighter's cell.
  Playback playback;
  seekToEvent(siege, playback, siege.eventCount() / 2);
  for (int tick = 0; tick < 3; ++tick) advance(siege, playback, PresentationStyle::kBothMeet);
  FrameView view;
  view.showKeys = text.size() % 2 == 1;
  view.paused = text.size() % 3 == 1;  // the current event's box whatever its type
  if (!siege.fighters.empty()) {
    view.mouseX = siege.fighters.front().x + kCellSize / 2;
    view.mouseY = siege.fighters.front().y + kCellSize / 2;
    const int hovered = hoveredFighter(siege, view.mouseX, view.mouseY);
    if (hovered < 0 || hovered >= static_cast<int>(siege.fighters.size()))
      return problem("hovered fighter out of range", hovered);
  }
  drawFrame(canvas, siege, playback, view);
  // And with the mouse over the progress bar, whose event may lie past the end.
  for (int x = 0; x < kScreenWidth; x += 397) {
    if (!overProgressBar(x, kScreenHeight - 8)) continue;
    view.mouseX = x;
    view.mouseY = kScreenHeight - 8;
    drawFrame(canvas, siege, playback, view);
  }
  return {};
}

}  // namespace obleg::replay_play
