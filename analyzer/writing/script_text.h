// Script files are kept with LF line ends; every page line ends with CR LF.
#pragma once

#include <string>
#include <string_view>

namespace obleg::analyzer {

// The text with each LF turned into CR LF.
inline std::string withCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace obleg::analyzer
