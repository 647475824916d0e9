#include "updater/version_number.h"

#include <charconv>
#include <limits>
#include <string>

namespace obleg::updater {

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
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const size_t integerStart = at;
  at = skipDigits(text, at);
  bool digits = at > integerStart;
  if (at < text.size() && text[at] == '.') {
    const size_t fractionEnd = skipDigits(text, at + 1);
    if (digits || fractionEnd > at + 1) {
      digits = true;
      at = fractionEnd;
    }
  }
  if (!digits) return {};
  // An exponent counts only when digits follow it ("1e" is the number 1).
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const size_t exponentEnd = skipDigits(text, exponent);
    if (exponentEnd > exponent) at = exponentEnd;
  }
  return text.substr(start, at - start);
}

float readVersion(std::string_view text) {
  std::string_view number = leadingNumber(text);
  if (number.empty()) return 0.0f;
  bool negative = false;
  if (number.front() == '+' || number.front() == '-') {
    negative = number.front() == '-';
    number.remove_prefix(1);
  }
  float value = 0.0f;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond a float: a negative exponent is as good as 0, a positive one the largest value.
    const size_t exponent = number.find_first_of("eE");
    const bool tiny = exponent != std::string_view::npos && number[exponent + 1] == '-';
    value = tiny ? 0.0f : std::numeric_limits<float>::max();
  } else if (result.ec != std::errc()) {
    return 0.0f;
  }
  return negative ? -value : value;
}

float currentVersion(std::string_view argument) {
  const float version = readVersion(argument);
  return version == 0.0f ? 1.0f : version;
}

std::string_view firstLine(std::string_view text) {
  const size_t end = text.find_first_of("\r\n");
  return end == std::string_view::npos ? text : text.substr(0, end);
}

}  // namespace obleg::updater
