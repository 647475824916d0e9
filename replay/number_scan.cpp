/*
 * Finds the longest prefix of the text that forms a decimal number and returns it as a view into
 * the same text, without converting it.
 */
#include "replay/number_scan.h"

#include <cstddef>

namespace obleg::replay {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

size_t skipDigits(std::string_view text, size_t at) {
  while (at < text.size() && isDigit(text[at])) ++at;
  return at;
}

}  // namespace

std::string_view leadingNumber(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  size_t at = start;
  // A sign is taken on trial: with no digits after it, the early return gives empty, so "+" or
  // "-x" yields nothing.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const size_t integerStart = at;
  at = skipDigits(text, at);
  bool digits = at > integerStart;
  if (at < text.size() && text[at] == '.') {
    const size_t fractionEnd = skipDigits(text, at + 1);
    // "5." keeps the point as part of the number; "." has no digit on either side, so the point is
    // not taken and the result is empty.
    if (digits || fractionEnd > at + 1) {
      digits = true;
      at = fractionEnd;
    }
  }
  if (!digits) return {};
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const size_t exponentEnd = skipDigits(text, exponent);
    // "1e+" stops before 'e', giving "1".
    if (exponentEnd > exponent) at = exponentEnd;
  }
  // Starts after the blanks, so leading spaces are left out but the sign stays.
  return text.substr(start, at - start);
}

}  // namespace obleg::replay
