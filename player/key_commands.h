// The window's keys as the commands of the key table both players share.
#pragma once

#include "platform/surface/window.h"

namespace obleg::player {

// The command of a window key, found by the name a browser gives the same
// key; replay::kCommandNone for a key without one.
int commandOf(platform::Key key);

}  // namespace obleg::player
