// The one rule every program reads a number by: leading blanks (space, tab)
// skipped, an optional sign, digits, an optional fraction and an optional
// exponent; whatever cannot continue the number ends it.
#pragma once

#include <string_view>

namespace obleg::replay {

// The number at the start of `text`, blanks left out and sign included:
// "  -12.5e3x" gives "-12.5e3". Empty when the text does not start with a
// number. A fraction needs a digit on either side of the point ("5." and
// ".5" are numbers, "." is not); an exponent counts only with digits after
// it ("1e" and "1e+" are the number 1).
std::string_view leadingNumber(std::string_view text);

}  // namespace obleg::replay
