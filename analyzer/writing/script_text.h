// Script files are kept with LF line ends; every page line ends with CR LF.
#pragma once

#include <string>
#include <string_view>

namespace obleg::analyzer {

// The text with each LF turned into CR LF (a CR already before it stays).
inline void appendWithCrLf(std::string& out, std::string_view text) {
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string_view::npos;
       start = end + 1, end = text.find('\n', start)) {
    out.append(text.data() + start, end - start);
    out += "\r\n";
  }
  out.append(text.data() + start, text.size() - start);
}

inline std::string withCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  appendWithCrLf(out, text);
  return out;
}

}  // namespace obleg::analyzer
