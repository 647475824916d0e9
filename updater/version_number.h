// Version numbers as the updater reads them: the launcher's "0.24" on the
// command line and the first line of the server's version note. They are
// compared as single-precision numbers, so "0.3" is newer than "0.24" and
// "0.240" equals "0.24".
#pragma once

#include <string_view>

namespace obleg::updater {

// The number at the start of `text`: leading blanks skipped, an optional
// sign, digits, an optional fraction and exponent. Empty when the text does
// not start with a number.
std::string_view leadingNumber(std::string_view text);

// The value of `leadingNumber(text)`; 0 when there is none.
float readVersion(std::string_view text);

// The installed suite's version from the first command-line argument. A
// version of exactly 0 (no argument, or one that is not a number) counts
// as 1, so that a start by hand is not offered an old release.
float currentVersion(std::string_view argument);

// The first line of a file's text, without its line end.
std::string_view firstLine(std::string_view text);

}  // namespace obleg::updater
