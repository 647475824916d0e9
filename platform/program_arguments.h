// The command line and the console as UTF-8 text on every system.
#pragma once

#include <string>
#include <vector>

namespace obleg::platform {

// The arguments after the program name, in UTF-8. On Windows they are read
// through the wide-character API, since argv holds them in the ANSI code page,
// where Polish letters may not exist.
std::vector<std::string> programArguments(int argc, char** argv);

// Makes the console show UTF-8 output as such (Windows starts it in an OEM
// code page) until the program ends; nothing to do elsewhere.
void useUtf8Console();

}  // namespace obleg::platform
