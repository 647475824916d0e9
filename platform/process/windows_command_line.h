// The command line a Windows program receives is one text, which its start-up
// code splits into arguments by the rules of CommandLineToArgvW. Quoting each
// argument by those rules lets a folder with spaces, quotes, "&" or trailing
// backslashes reach the child as exactly one argument. No shell reads this
// text: cmd.exe's own rules ("%", "^", "&") do not apply to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace obleg::platform {

// One argument as it must appear in the command line: unchanged when it has
// no blank, tab, new line or quote and is not empty; otherwise in quotes, with
// each quote and the backslashes before a quote escaped.
std::string quoteWindowsArgument(std::string_view argument);

// The program in quotes (its name is read up to the next quote, without
// escapes, so it may hold blanks but no quote), then each argument quoted.
// Texts are UTF-8; the caller converts the whole line to UTF-16.
std::string windowsCommandLine(std::string_view program, const std::vector<std::string>& args);

}  // namespace obleg::platform
