// How numbers become text in pages, tables and console lines.
#pragma once

#include <cstdint>
#include <string>

namespace obleg::analyzer {

// Plain decimal, "-" when negative.
std::string intText(int64_t value);
// The same digits appended to `out`.
void appendIntText(std::string& out, int64_t value);
// Shortest form with at most 16 significant digits ("%.16g", "." as point).
std::string realText(double value);
// Integer followed by "%".
std::string percentText(int64_t value);

}  // namespace obleg::analyzer
