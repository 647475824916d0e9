// How numbers become text in pages and tables, and how table rows are built.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace obleg {

// Plain decimal, "-" when negative.
std::string intText(int64_t value);
// Shortest form with at most 16 significant digits ("%.16g", "." as point).
std::string realText(double value);
// Integer followed by "%".
std::string percentText(int64_t value);

// Builds "<tr><td>" + cells joined by "</td><td>" + "</td></tr>".
class Row {
 public:
  Row() : text_("<tr><td>") {}
  Row& cell(std::string_view text);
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

}  // namespace obleg
