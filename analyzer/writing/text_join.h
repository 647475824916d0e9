// Builds one line of page text from pieces (literals, report text, numbers).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace obleg::analyzer {

inline std::string joinText(std::initializer_list<std::string_view> pieces) {
  size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  std::string text;
  text.reserve(size);
  for (std::string_view piece : pieces) text += piece;
  return text;
}

// Appends one line (CR LF added) to text held in memory.
inline void appendLine(std::string& text, std::string_view line) {
  text += line;
  text += "\r\n";
}

}  // namespace obleg::analyzer
