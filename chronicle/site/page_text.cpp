#include "chronicle/site/page_text.h"

#include <array>
#include <cstdint>

#include "platform/codepage.h"
#include "platform/file_system.h"

namespace obleg::chronicle {

void appendHtmlEscaped(std::string& out, std::string_view utf8) {
  // Runs without a special character go in whole: pages of 10^5 rows.
  size_t start = 0;
  for (size_t at = utf8.find_first_of("&<>\"'"); at != std::string_view::npos;
       at = utf8.find_first_of("&<>\"'", start)) {
    out.append(utf8.data() + start, at - start);
    switch (utf8[at]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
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
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0x0F];
    }
  }
  return out;
}

std::string safeFileName(std::string_view utf8) {
  if (utf8.empty()) return "_";
  if (utf8.find_first_not_of('.') == std::string_view::npos) return std::string(utf8.size(), '_');
  std::string name(utf8);
  platform::replaceForbiddenFileNameCharacters(name);
  // Windows drops a trailing dot or space, which would make two names one.
  if (name.back() == '.' || name.back() == ' ') name += '_';
  const size_t dot = std::min(name.find('.'), name.size());
  if (platform::isWindowsDeviceName(std::string_view(name).substr(0, dot))) name.insert(dot, "_");
  return name;
}

std::string utf8FromWindows1250(std::string_view bytes) {
  // 0x80..0xFF; 0 where the code page leaves the byte undefined.
  static constexpr std::array<uint16_t, 128> kHigh = {
      0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160,
      0x2039, 0x015A, 0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0,
      0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB,
      0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6,
      0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1,
      0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A,
      0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
      0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2,
      0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED,
      0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159,
      0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
      continue;
    }
    uint32_t code = kHigh[byte - 0x80];
    if (code == 0) code = 0xFFFD;  // undefined in the code page
    platform::appendUtf8CodePoint(out, code);
  }
  return out;
}

}  // namespace obleg::chronicle
