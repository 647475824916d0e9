// The process's environment variables.
#pragma once

#include <optional>
#include <string>

namespace obleg::platform {

// The value of the variable `name` (ASCII) as UTF-8; nothing when it is not
// set. On Windows the value is read in wide characters, so letters beyond
// the system's code page survive.
std::optional<std::string> environmentVariable(const char* name);

}  // namespace obleg::platform
