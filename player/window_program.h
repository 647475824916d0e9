// oblegplay in its window: the entry dialogue, loading, playback and the end.
#pragma once

#include <string>
#include <vector>

namespace obleg {

// `args`: the command line without the program name. Returns the exit code.
int runWindowProgram(const std::vector<std::string>& args);

}  // namespace obleg
