// oblegplay in its window: the entry dialogue, loading, playback and the end.
#pragma once

#include <string>
#include <vector>

namespace obleg::player {

// `args`: the command line without the program name; `debug` shows the
// frame counters. Returns the exit code: 1 when the path named no replay.
int runWindowProgram(const std::vector<std::string>& args, bool debug);

}  // namespace obleg::player
