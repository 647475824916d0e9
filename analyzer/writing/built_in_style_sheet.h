// The style sheet compiled into the analyzer, so that an installed program
// that finds no styl1.css still gives its pages their styles.
#pragma once

#include <string_view>

namespace obleg::analyzer {

// The bytes of analyzer/writing/styl1.css as it was when the program was built.
std::string_view builtInStyleSheet();

}  // namespace obleg::analyzer
