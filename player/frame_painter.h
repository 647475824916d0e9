// Drawing one frame of playback on a canvas: the fighters, the current
// event, the clan headers, the progress bar and the tooltips.
#pragma once

#include "platform/surface/canvas.h"
#include "player/playback.h"

namespace obleg {

inline constexpr Rgb kSideColours[2] = {0xFF3300, 0x66CCFF};
inline constexpr Rgb kDefaultTextColour = 0xFFFFFF;

// What a frame shows beyond the siege and the playback state.
struct FrameView {
  int mouseX = -1;  // -1, -1: the mouse is outside the window
  int mouseY = -1;
  int framesPerSecond = 0;
  int logicTicksPerSecond = 0;
  bool showKeys = false;  // the small list of keys (H)
};

// The last fighter, in fighter order, whose cell holds the mouse strictly
// inside; -1 for none.
int hoveredFighter(const Siege& siege, int mouseX, int mouseY);

// The progress bar's area for seeking, and the event a point on it stands for.
bool overProgressBar(int mouseX, int mouseY);
int eventAtBar(const Siege& siege, int mouseX);

void drawFrame(Canvas& canvas, const Siege& siege, const Playback& playback,
               const FrameView& view);

}  // namespace obleg
