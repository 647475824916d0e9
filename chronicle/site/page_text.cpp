/*
 * Escapes names written by other players for three places: HTML text and attributes, one href path
 * segment, and a file name. htmlEscaped reserves the input's size and hands the work to
 * appendHtmlEscaped. percentEncodedSegment works byte by byte on the UTF-8, so a letter of several
 * bytes becomes several %XX. safeFileName lets the platform layer replace forbidden characters and
 * spot device names, and adds its own rules for empty, all-dot and trailing-dot names.
 */
#include "chronicle/site/page_text.h"

#include <array>
#include <cstdint>

#include "platform/codepage.h"
#include "platform/file_system.h"

namespace obleg::chronicle {

void appendHtmlEscaped(std::string& out, std::string_view utf8) {
  // Runs without a special character go in whole: pages of 10^5 rows.
  size_t start = 0;
  // Each search resumes at start, one past the last escaped character: for "a&b" it finds '&' at
  // 1, appends "a" then "&amp;", and the tail "b" goes in after the loop.
  for (size_t at = utf8.find_first_of("&<>\"'"); at != std::string_view::npos;
       at = utf8.find_first_of("&<>\"'", start)) {
    out.append(utf8.data() + start, at - start);
    switch (utf8[at]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // Only the apostrophe reaches default, since the search set holds just these five
      // characters.
      default: out += "&#39;"; break;
    }
    start = at + 1;
  }
  out.append(utf8.data() + start, utf8.size() - start);
}

std::string htmlEscaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  appendHtmlEscaped(out, utf8);
  return out;
}

std::string percentEncodedSegment(std::string_view utf8) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                       (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                       c == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      // High nibble first, then low: the byte 0xC5 gives "%C5".
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0x0F];
    }
  }
  return out;
}

std::string safeFileName(std::string_view utf8) {
  if (utf8.empty()) return "_";
  // This keeps "." and ".." from naming the current or parent folder.
  if (utf8.find_first_not_of('.') == std::string_view::npos) return std::string(utf8.size(), '_');
  std::string name(utf8);
  platform::replaceForbiddenFileNameCharacters(name);
  // Windows drops a trailing dot or space, which would make two names one.
  if (name.back() == '.' || name.back() == ' ') name += '_';
  // dot is the first dot, or the size when there is none, so the device check sees only the stem:
  // for "com1.txt" it checks "com1" and inserts at 4, giving "com1_.txt", while "CON" gets "_" at
  // its end.
  const size_t dot = std::min(name.find('.'), name.size());
  if (platform::isWindowsDeviceName(std::string_view(name).substr(0, dot))) name.insert(dot, "_");
  return name;
}

}  // namespace obleg::chronicle
