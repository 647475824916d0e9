// Conversions between ISO-8859-2 (the analyzer's text) and UTF-8 (the
// console and the file system on this platform).
#pragma once

#include <string>
#include <string_view>

namespace obleg::platform {

// Every byte of ISO-8859-2 text as UTF-8.
std::string isoToUtf8(std::string_view iso);
// UTF-8 text as ISO-8859-2 where its characters exist there; any other
// character is kept as its UTF-8 bytes, so nothing is lost.
std::string utf8ToIso(std::string_view utf8);

}  // namespace obleg::platform
