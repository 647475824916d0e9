// The timed playback loop in the window; returns when the user presses
// Escape or closes the window.
#pragma once

#include "platform/surface/canvas.h"
#include "platform/surface/window.h"
#include "player/playback.h"

namespace obleg::player {

struct PlaybackStart {
  PresentationStyle style = PresentationStyle::kActorWalks;
  bool playing = false;  // the key that ended the loading screen was the space bar
  bool debug = false;    // frame counters on the field
};

void runPlayback(platform::SurfaceWindow& window, platform::Canvas& canvas, Siege& siege,
                 const PlaybackStart& start);

}  // namespace obleg::player
