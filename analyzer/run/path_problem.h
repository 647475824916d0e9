// How the run tells the user about a file or folder it could not handle.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/console.h"

namespace obleg::analyzer {

// One console line: `what` + ": '" + the path + "'"; the console notes a
// failure, which the program's exit code tells.
void reportPathProblem(platform::Console& console, std::string_view what,
                       const std::filesystem::path& path);

}  // namespace obleg::analyzer
