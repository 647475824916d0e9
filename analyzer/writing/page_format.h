// How table rows are built (and, through number_text.h, how numbers become text).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analyzer/base/number_text.h"

namespace obleg::analyzer {

// Builds "<tr><td>" + cells joined by "</td><td>" + "</td></tr>" in the
// pages' output encoding: text cells are recoded as they are appended, so
// the row needs no pass of its own (and recoding it again changes nothing).
// A row is built in its own text or appended straight to a page's.
class Row {
 public:
  Row() : Row(own_) {}
  explicit Row(std::string& out) : out_(out) { out_ += "<tr><td>"; }
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;
  // A cell of page text (the analyzer's Windows-1250 letters).
  Row& cell(std::string_view text);
  // A cell of held report text, escaped as page text.
  Row& text(std::string_view held);
  Row& cell(int64_t value);
  Row& cell(int value) { return cell(static_cast<int64_t>(value)); }
  // A percentage cell: the value followed by "%".
  Row& percent(int64_t value);
  // Ends the row; returns the text it was built in.
  const std::string& finish() {
    out_ += "</td></tr>";
    return out_;
  }

 private:
  void next();

  std::string own_;
  std::string& out_;
  bool first_ = true;
};

}  // namespace obleg::analyzer
