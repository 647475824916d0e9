/*
 * Formats integers with std::to_chars into a stack buffer, reals with snprintf "%.16g", and
 * percentages as the integer text followed by "%".
 */
#include "analyzer/base/number_text.h"

#include <charconv>
#include <cstdio>

namespace obleg::analyzer {

std::string intText(int64_t value) {
  // 24 chars hold any int64_t: at most 19 digits plus a minus sign.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void appendIntText(std::string& out, int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

std::string realText(double value) {
  char buffer[40];
  const int n = std::snprintf(buffer, sizeof buffer, "%.16g", value);
  return std::string(buffer, static_cast<size_t>(n));
}

std::string percentText(int64_t value) { return intText(value) + "%"; }

}  // namespace obleg::analyzer
