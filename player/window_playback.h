// The timed playback loop in the window; returns when the user presses
// Escape or closes the window.
#pragma once

#include "platform/surface/canvas.h"
#include "platform/surface/window.h"
#include "player/playback.h"

namespace obleg {

void runPlayback(SurfaceWindow& window, Canvas& canvas, Siege& siege, PresentationStyle style);

}  // namespace obleg
