// Finding a helper program (the browser opener) in a PATH-style list of
// folders. Only absolute folders count: an empty or relative entry would mean
// the working folder, where a file lying about must not become the program run.
#pragma once

#include <filesystem>
#include <string_view>

namespace obleg::platform {

// The first executable file called `name` in the absolute folders of
// `searchPath` (separated by ':'); empty when there is none.
std::filesystem::path findProgramOnSearchPath(std::string_view name, std::string_view searchPath);

}  // namespace obleg::platform
