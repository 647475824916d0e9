// Pictures without a window: one frame at a chosen event, or every frame of
// the whole siege played without pauses.
#pragma once

#include <ostream>

#include "player/command_line.h"

namespace obleg::player {

// Returns the exit code: 0 when every picture was written, 1 otherwise
// (with a message on `errors`).
int runHeadless(const HeadlessRequest& request, std::ostream& out, std::ostream& errors);

}  // namespace obleg::player
