// The front door of the analyzer: options, folder, the run, the goodbye.
#pragma once

#include <string>
#include <vector>

#include "platform/console.h"

namespace obleg::analyzer {

// Runs the analyzer with its command-line arguments (program name excluded).
// Returns the process exit code: 1 when the report folder does not exist or
// when a file of the run could not be written or read, otherwise 0.
int runEntry(const std::vector<std::string>& args, platform::Console& console);

}  // namespace obleg::analyzer
