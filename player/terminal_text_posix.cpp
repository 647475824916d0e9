// A terminal on Linux speaks UTF-8 when its locale says so.
#include <cstdlib>
#include <string>
#include <string_view>

#include "player/terminal_text.h"

namespace obleg::player {

namespace {

bool namesUtf8(std::string_view value) {
  std::string lower;
  for (char c : value) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

}  // namespace

bool terminalIsUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return namesUtf8(value);
  }
  return false;
}

}  // namespace obleg::player
