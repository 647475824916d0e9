#include "analyzer/writing/page_format.h"

#include <charconv>
#include <cstdio>

namespace obleg {

std::string intText(int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string realText(double value) {
  char buffer[40];
  const int n = std::snprintf(buffer, sizeof buffer, "%.16g", value);
  return std::string(buffer, static_cast<size_t>(n));
}

std::string percentText(int64_t value) { return intText(value) + "%"; }

Row& Row::cell(std::string_view text) {
  if (!first_) text_ += "</td><td>";
  first_ = false;
  text_ += text;
  return *this;
}

Row& Row::cell(int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return cell(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

Row& Row::percent(int64_t value) {
  cell(value);
  text_ += '%';
  return *this;
}

const std::string& Row::finish() {
  text_ += "</td></tr>";
  return text_;
}

}  // namespace obleg
