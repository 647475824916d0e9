#include "analyzer/base/text_functions.h"

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <string>

#include "replay/number_scan.h"

namespace obleg::analyzer {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int64_t clampToInt32(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  if (value <= kMin) return std::numeric_limits<int32_t>::min();
  if (value >= kMax) return std::numeric_limits<int32_t>::max();
  return static_cast<int64_t>(value);
}

// The first `pattern` in `text` at or after `from`, as string_view::find
// finds it. Report lines are HTML, where the first byte of most markers ("<")
// comes every few bytes: the second byte is looked at before the rest is
// compared, which spares most of the comparisons.
size_t findText(std::string_view text, std::string_view pattern, size_t from) {
  if (pattern.size() < 2) return text.find(pattern, from);
  if (from > text.size() || text.size() - from < pattern.size()) return std::string_view::npos;
  const char* const begin = text.data();
  const char* at = begin + from;
  const char* const last = begin + (text.size() - pattern.size());  // the last place it fits
  const char first = pattern[0];
  const char second = pattern[1];
  const size_t rest = pattern.size() - 2;
  while (at <= last) {
    at = static_cast<const char*>(std::memchr(at, first, static_cast<size_t>(last - at) + 1));
    if (!at) return std::string_view::npos;
    if (at[1] == second && (rest == 0 || std::memcmp(at + 2, pattern.data() + 2, rest) == 0)) {
      return static_cast<size_t>(at - begin);
    }
    ++at;
  }
  return std::string_view::npos;
}

}  // namespace

int64_t findFrom(std::string_view text, std::string_view pattern, int64_t start) {
  const auto length = static_cast<int64_t>(text.size());
  if (start < 1 || start > length) return 0;
  const size_t at = findText(text, pattern, static_cast<size_t>(start - 1));
  return at == std::string_view::npos ? 0 : static_cast<int64_t>(at) + 1;
}

std::string_view mid(std::string_view text, int64_t start, int64_t length) {
  if (start < 1) start = 1;
  if (length <= 0 || start > static_cast<int64_t>(text.size())) return {};
  return text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length));
}

std::string_view from(std::string_view text, int64_t start) {
  if (start < 1) start = 1;
  if (start > static_cast<int64_t>(text.size())) return {};
  return text.substr(static_cast<size_t>(start - 1));
}

std::string_view between(std::string_view text, std::string_view first, std::string_view second,
                         std::string_view end, int64_t maxLength) {
  const int64_t p = findFrom(text, first);
  const int64_t a = p + static_cast<int64_t>(first.size());
  const int64_t q = findFrom(text, second, a - 1);
  const int64_t b = q + static_cast<int64_t>(second.size());
  std::string_view s = mid(text, b, maxLength);
  const size_t cut = findText(s, end, 0);
  return cut == std::string_view::npos ? s : s.substr(0, cut);
}

std::string_view beforeParen(std::string_view text) {
  const size_t at = text.find(" (");
  return at == std::string_view::npos ? text : text.substr(0, at);
}

std::string_view beforeDot(std::string_view text) {
  const size_t at = text.find('.');
  return at == std::string_view::npos ? text : text.substr(0, at);
}

double readNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  int64_t whole = 0;
  for (; i < text.size() && isDigit(text[i]); ++i, ++digits) {
    if (digits < 15) whole = whole * 10 + (text[i] - '0');
  }
  // Most numbers in a report are short integers: those need no conversion
  // call, and up to 15 digits a double holds them exactly.
  const bool plain = i == text.size() || (text[i] != '.' && text[i] != 'e' && text[i] != 'E');
  if (plain && digits > 0 && digits <= 15) {
    const auto value = static_cast<double>(whole);
    return text[start] == '-' ? -value : value;
  }
  // Anything else goes through the one number rule, then strtod.
  const std::string number(replay::leadingNumber(text));
  if (number.empty()) return 0.0;
  return std::strtod(number.c_str(), nullptr);
}

int64_t readInt(std::string_view text) { return clampToInt32(std::nearbyint(readNumber(text))); }

int64_t readIntDown(std::string_view text) { return clampToInt32(std::floor(readNumber(text))); }

}  // namespace obleg::analyzer
