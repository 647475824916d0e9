/*
 * Converts between ISO-8859-2, Windows-1250 and UTF-8 through two code-point tables: one for the
 * ISO bytes A0..FF and one for the Windows-1250 bytes 80..BF, with the Windows bytes C0..FF taken
 * from the ISO table. Text goes to UTF-8 byte by byte, through a code-point lookup and
 * appendUtf8CodePoint. The reverse lookups invert the ISO table twice: once at compile time, and
 * once lazily into a hash map inside utf8ToIso. utf8ToIso and isValidUtf8 each decode UTF-8 on
 * their own: the first copies bad bytes through, the second rejects them.
 */
#include "platform/codepage.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace obleg::platform {

namespace {

// Code points of the Windows-1250 bytes 80..BF; 0 where the code page has
// none. Its bytes C0..FF are the letters of ISO-8859-2's.
constexpr std::array<uint16_t, 64> kCp1250From80 = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021,
    0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
};

// Unicode code points of the ISO-8859-2 bytes A0..FF.
constexpr std::array<uint16_t, 96> kUpperHalf = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7,
    0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B,
    0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

uint32_t codePointOf(unsigned char byte) {
  // Bytes below A0 are their own code points, so only the upper 96 bytes need the table; for
  // example 0x41 gives U+0041.
  return byte < 0xA0 ? byte : kUpperHalf[byte - 0xA0];
}

// ISO-8859-2 bytes by code point, for the code points below U+02E0 (the
// highest of the code page is U+02DD); 0 where the code page has none.
constexpr std::array<uint8_t, 0x2E0> kIsoByteOfCodePoint = [] {
  std::array<uint8_t, 0x2E0> map{};
  // Inverts the table, so slot cp holds byte b. Every stored byte is at least 0xA0, so a slot left
  // at 0 can only mean that the code point is absent.
  for (size_t b = 0xA0; b < 0x100; ++b) map[kUpperHalf[b - 0xA0]] = static_cast<uint8_t>(b);
  return map;
}();

}  // namespace

uint32_t isoCodePoint(unsigned char byte) { return codePointOf(byte); }

int isoByteOf(uint32_t codePoint) {
  // Code points below A0 map back to the same byte, which mirrors codePointOf.
  if (codePoint < 0xA0) return static_cast<int>(codePoint);
  // A code point past the table, such as U+4E00, or one with an empty slot gives -1.
  if (codePoint >= kIsoByteOfCodePoint.size() || kIsoByteOfCodePoint[codePoint] == 0) return -1;
  return kIsoByteOfCodePoint[codePoint];
}

uint32_t windows1250CodePoint(unsigned char byte) {
  if (byte < 0x80) return byte;
  // Bytes C0..FF are read through the ISO table; only 80..BF use the Windows table.
  if (byte >= 0xC0) return isoCodePoint(byte);
  const uint32_t cp = kCp1250From80[byte - 0x80];
  return cp != 0 ? cp : 0xFFFD;
}

std::string windows1250ToUtf8(std::string_view text) {
  std::string out;
  // Reserves a quarter more than the input; longer output simply grows the string.
  out.reserve(text.size() + text.size() / 4);
  for (const char c : text) appendUtf8CodePoint(out, windows1250CodePoint(static_cast<unsigned char>(c)));
  return out;
}

int windows1250ByteOf(uint32_t codePoint) {
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  for (size_t i = 0; i < kCp1250From80.size(); ++i) {
    // The 64 Windows-only bytes 80..BF are searched first, one by one.
    if (kCp1250From80[i] == codePoint) return static_cast<int>(0x80 + i);
  }
  const int iso = isoByteOf(codePoint);
  // An ISO byte below C0 is rejected, because Windows-1250 reads those bytes through its own
  // table; for example code point 0x85 comes back from isoByteOf as 0x85 and gives -1 here.
  return iso >= 0xC0 ? iso : -1;
}

void appendUtf8CodePoint(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string isoToUtf8(std::string_view iso) {
  std::string out;
  out.reserve(iso.size() + iso.size() / 4);
  for (char c : iso) appendUtf8CodePoint(out, codePointOf(static_cast<unsigned char>(c)));
  return out;
}

std::string utf8ToIso(std::string_view utf8) {
  // Built on the first call only; it maps each upper-half code point back to its ISO byte.
  static const std::unordered_map<uint32_t, char> kReverse = [] {
    std::unordered_map<uint32_t, char> map;
    for (int b = 0xA0; b < 0x100; ++b) map[codePointOf(static_cast<unsigned char>(b))] = static_cast<char>(b);
    return map;
  }();
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead's high bits set the length: 110xxxxx gives 2, 1110xxxx gives 3 and 11110xxx gives
    // 4. A continuation byte or any other lead counts as one raw byte.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the input falls back to one raw byte.
    if (i + length > utf8.size()) length = 1;
    uint32_t cp = lead;
    if (length > 1) {
      // Keeps the lead's payload bits (for length 3, 0xFF >> 4 = 0x0F). For example E4 B8 80
      // builds 4, then 0x138, then U+4E00.
      cp = lead & (0xFF >> (length + 1));
      for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[i + k]);
        // A byte that is not a continuation undoes the decoding: only the lead is consumed, and
        // the next byte is decoded on its own.
        if ((next & 0xC0) != 0x80) { length = 1; cp = lead; break; }
        cp = (cp << 6) | (next & 0x3F);
      }
    }
    if (length == 1 && lead >= 0x80) {
      out.push_back(static_cast<char>(lead));  // not UTF-8: kept as it is
    } else if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (auto it = kReverse.find(cp); it != kReverse.end() && cp >= 0xA0) {
      out.push_back(it->second);
    } else {
      // A character with no ISO byte, such as U+4E00, keeps its UTF-8 bytes, so the output may mix
      // both encodings.
      out.append(utf8.substr(i, length));
    }
    i += length;
  }
  return out;
}

bool isValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    uint32_t min = 0;
    uint32_t cp = 0;
    // C0 and C1 are left out, since every sequence they start is overlong, and F5..FF are left out
    // since they would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, min = 0x80, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, min = 0x800, cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, min = 0x10000, cp = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    // min catches the overlong forms that the lead ranges let through: E0 80 80 gives 0, which is
    // below 0x800, and F4 90 80 80 gives 0x110000, which is past the limit.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace obleg::platform
