#include "analyzer/writing/page_format.h"

#include <charconv>

#include "analyzer/base/report_text.h"

namespace obleg::analyzer {

Row& Row::cell(std::string_view text) {
  if (!first_) text_ += "</td><td>";
  first_ = false;
  text_ += text;
  return *this;
}

Row& Row::text(std::string_view held) {
  if (!first_) text_ += "</td><td>";
  first_ = false;
  appendHtmlText(text_, held);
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

}  // namespace obleg::analyzer
