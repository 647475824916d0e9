// How table rows are built (and, through number_text.h, how numbers become text).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analyzer/base/number_text.h"

namespace obleg::analyzer {

// Builds "<tr><td>" + cells joined by "</td><td>" + "</td></tr>".
class Row {
 public:
  Row() : text_("<tr><td>") {}
  Row& cell(std::string_view text);
  // A cell of held report text, escaped as page text.
  Row& text(std::string_view held);
  Row& cell(int64_t value);
  Row& cell(int value) { return cell(static_cast<int64_t>(value)); }
  // A percentage cell: the value followed by "%".
  Row& percent(int64_t value);
  // The finished row.
  const std::string& finish();

 private:
  std::string text_;
  bool first_ = true;
};

}  // namespace obleg::analyzer
