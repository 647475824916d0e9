// What `oblegstat --help` prints.
#pragma once

#include <string_view>

namespace obleg::analyzer {

// UTF-8 text, every line ending in '\n'.
std::string_view analyzerHelpText();

}  // namespace obleg::analyzer
