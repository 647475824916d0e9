/*
 * Turns a list of text lines into one UTF-8 string for display. changeViewText joins the lines and
 * keeps the text when all of it is well-formed UTF-8; otherwise it reads every byte as
 * Windows-1250 through the table, so later steps always see valid UTF-8. Each line then goes to
 * appendShownLine, which marks control bytes and wraps long lines on character boundaries found by
 * sequenceLength.
 */
#include "updater/change_view_text.h"

#include <array>
#include <cstdint>

namespace obleg::updater {

namespace {

// Windows-1250 bytes 0x80-0xFF as Unicode code points; 0 where the code page
// has no character.
constexpr std::array<std::uint16_t, 128> kWindows1250 = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// Encodes one code point in two or three bytes, for example 0x07FF as 0xDF 0xBF. Codes from
// 0x10000 up would need four bytes, and the only caller passes table values below that.
void appendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The length of the well-formed UTF-8 sequence at `text[i]`; 0 when none.
size_t sequenceLength(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
  // Leads 0x80-0xC1 and above 0xF4 reach the last branch and give 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // Narrowing the second byte's range rejects overlong forms after 0xE0 and 0xF0, and code
    // points above 0x10FFFF after 0xF4.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

// One line (UTF-8, without line end) with control bytes made visible and cut
// into pieces of at most kLongestShownLine bytes, never inside a character.
void appendShownLine(std::string& out, std::string_view line) {
  size_t pieceLength = 0;
  for (size_t i = 0; i < line.size();) {
    // This relies on well-formed UTF-8, which changeViewText ensures, so length is never 0 here.
    const size_t length = sequenceLength(line, i);
    std::string_view character = line.substr(i, length);
    const auto lead = static_cast<unsigned char>(line[i]);
    // A control byte other than tab is shown as the three-byte U+FFFD and counts as three bytes
    // towards the piece length.
    if ((lead < 0x20 && lead != '\t') || lead == 0x7F) character = kReplacement;
    // The break goes before the character that would push the piece past kLongestShownLine, so
    // multibyte characters stay whole.
    if (pieceLength + character.size() > kLongestShownLine) {
      out += '\n';
      pieceLength = 0;
    }
    out += character;
    pieceLength += character.size();
    i += length;
  }
}

}  // namespace

bool isUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t length = sequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string windows1250ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else if (const std::uint16_t code = kWindows1250[byte - 0x80]; code != 0) {
      appendUtf8(out, code);
    } else {
      out += kReplacement;
    }
  }
  return out;
}

std::string changeViewText(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) {
    if (!joined.empty()) joined += '\n';
    joined += line;
  }
  // The check covers all lines at once: one malformed byte anywhere makes every line be read as
  // Windows-1250, including parts that were valid UTF-8.
  if (!isUtf8(joined)) joined = windows1250ToUtf8(joined);
  std::string shown;
  shown.reserve(joined.size());
  const std::string_view text = joined;
  // Newlines inside a given line split it too. A trailing newline yields a final empty line, and
  // an empty list gives an empty string.
  for (size_t start = 0;;) {
    const size_t end = text.find('\n', start);
    appendShownLine(shown, text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    shown += '\n';
    start = end + 1;
  }
  return shown;
}

}  // namespace obleg::updater
