// Text functions shared by every report parser. Positions are 1-based and a
// search that finds nothing, or starts below 1 or past the end, yields 0, so
// that marker arithmetic on damaged lines stays well defined.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace obleg::analyzer {

// 1-based position of the first `pattern` in `text` at or after `start`; 0 when
// not found or when `start` lies below 1 or past the end of `text`.
int64_t findFrom(std::string_view text, std::string_view pattern, int64_t start = 1);
// Up to `length` characters of `text` from the 1-based `start` (empty when
// `start` is past the end; a start below 1 counts from the first character).
std::string_view mid(std::string_view text, int64_t start, int64_t length);
// Everything of `text` from the 1-based `start` on.
std::string_view from(std::string_view text, int64_t start);

// The text after `first` (with `second` searched from one character before the
// end of `first`), at most `maxLength` characters, cut before `end`.
std::string_view between(std::string_view text, std::string_view first, std::string_view second,
                         std::string_view end, int64_t maxLength);
// The text before the first " (", or the whole text.
std::string_view beforeParen(std::string_view text);
// The text before the first ".", or the whole text.
std::string_view beforeDot(std::string_view text);

// The leading number of `text`: blanks (space, tab) skipped, optional sign,
// digits with optional fraction and exponent; 0 when the text has none.
double readNumber(std::string_view text);
// readNumber rounded to the nearest integer (halves to even) and clamped to
// the 32-bit range.
int64_t readInt(std::string_view text);
// readNumber rounded down and clamped to the 32-bit range.
int64_t readIntDown(std::string_view text);

}  // namespace obleg::analyzer
