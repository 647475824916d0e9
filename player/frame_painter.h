// Drawing one frame of playback on a canvas: the fighters, the current
// event, the clan headers, the progress bar and the tooltips.
#pragma once

#include <string>

#include "platform/surface/canvas.h"
#include "player/playback.h"
#include "replay/replay_contract.h"

namespace obleg::player {

inline constexpr platform::Rgb kSideColours[2] = {0xFF3300, 0x66CCFF};
inline constexpr platform::Rgb kDefaultTextColour = 0xFFFFFF;

// What a frame shows beyond the siege and the playback state.
struct FrameView {
  int mouseX = -1;  // -1, -1: the mouse is outside the window
  int mouseY = -1;
  int framesPerSecond = 0;
  int logicTicksPerSecond = 0;
  bool showKeys = false;   // the small list of keys (H)
  bool paused = false;     // "PAUZA", and the current event shown as it is
  int speed = replay::kStartSpeed;  // index into the contract's speeds
  bool debug = false;      // the frame and logic counters at the top left
};

// The line under the scene for an event: who does what to whom.
std::string eventSentence(const Siege& siege, const ReplayEvent& event);

// The last fighter, in fighter order, whose cell holds the mouse strictly
// inside; -1 for none.
int hoveredFighter(const Siege& siege, int mouseX, int mouseY);

// The progress bar's area for seeking, and the event a point on it stands for.
bool overProgressBar(int mouseX, int mouseY);
int eventAtBar(const Siege& siege, int mouseX);
// Width of the bar's green part with `index` events played.
int barPosition(const Siege& siege, int index);

void drawFrame(platform::Canvas& canvas, const Siege& siege, const Playback& playback,
               const FrameView& view);

}  // namespace obleg::player
