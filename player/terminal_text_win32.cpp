// On Windows the player's standard output is UTF-8, as the analyzer's is when
// it goes to a file or a pipe: the locale variables mean nothing there.
#include "player/terminal_text.h"

namespace obleg::player {

bool terminalIsUtf8() { return true; }

}  // namespace obleg::player
