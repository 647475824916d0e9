// UTF-8 text to one of the standard streams, shown as such on every system.
// A Windows console window shows text in its own code page, which mangles
// UTF-8 Polish letters in many setups; text for a real console is handed to it
// in UTF-16. Text that goes to a file or a pipe is written as UTF-8 bytes.
#pragma once

#include <ostream>
#include <string_view>

namespace obleg::platform {

// Writes `utf8` to `out`. When `out` is std::cout or std::cerr and that
// stream is a Windows console, the text goes to the console as UTF-16
// (after whatever `out` still buffers); otherwise it is written to `out`.
void writeConsoleText(std::ostream& out, std::string_view utf8);

}  // namespace obleg::platform
