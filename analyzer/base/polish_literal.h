// Compile-time conversion of Polish string literals written in UTF-8 source
// into the single-byte forms the analyzer works in.
//
//   "Łowca głów"_cp1250  -> Windows-1250 bytes (the analyzer's own page texts)
//   "Oblężenie n"_iso    -> ISO-8859-2 bytes (texts compared with report text)
//
// Only the 18 Polish letters are converted; any other non-ASCII character in
// the source literal is a compile error, so a stray symbol cannot slip into
// the output as raw UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace obleg::analyzer {

namespace literal_detail {

enum class CodePage { kIso88592, kCp1250 };

template <std::size_t N>
struct Utf8Text {
  char bytes[N]{};
  constexpr Utf8Text(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
};

// Returns the single-byte code of the two-byte UTF-8 letter (first, second),
// or -1 when it is not one of the Polish letters.
constexpr int polishLetter(unsigned char first, unsigned char second, CodePage page) {
  const bool cp = page == CodePage::kCp1250;
  const unsigned pair = (static_cast<unsigned>(first) << 8) | second;
  switch (pair) {
    case 0xC484: return cp ? 0xA5 : 0xA1;  // Ą
    case 0xC485: return cp ? 0xB9 : 0xB1;  // ą
    case 0xC486: return 0xC6;              // Ć
    case 0xC487: return 0xE6;              // ć
    case 0xC498: return 0xCA;              // Ę
    case 0xC499: return 0xEA;              // ę
    case 0xC581: return 0xA3;              // Ł
    case 0xC582: return 0xB3;              // ł
    case 0xC583: return 0xD1;              // Ń
    case 0xC584: return 0xF1;              // ń
    case 0xC393: return 0xD3;              // Ó
    case 0xC3B3: return 0xF3;              // ó
    case 0xC59A: return cp ? 0x8C : 0xA6;  // Ś
    case 0xC59B: return cp ? 0x9C : 0xB6;  // ś
    case 0xC5B9: return cp ? 0x8F : 0xAC;  // Ź
    case 0xC5BA: return cp ? 0x9F : 0xBC;  // ź
    case 0xC5BB: return 0xAF;              // Ż
    case 0xC5BC: return 0xBF;              // ż
    default: return -1;
  }
}

template <Utf8Text S>
consteval std::size_t convertedLength() {
  std::size_t length = 0;
  for (std::size_t i = 0; i + 1 < sizeof(S.bytes); ++i) {
    if (static_cast<unsigned char>(S.bytes[i]) >= 0x80) ++i;
    ++length;
  }
  return length;
}

template <Utf8Text S, CodePage Page>
consteval std::array<char, convertedLength<S>() + 1> convert() {
  std::array<char, convertedLength<S>() + 1> out{};
  std::size_t w = 0;
  for (std::size_t i = 0; i + 1 < sizeof(S.bytes); ++i) {
    const auto b = static_cast<unsigned char>(S.bytes[i]);
    if (b < 0x80) {
      out[w++] = static_cast<char>(b);
      continue;
    }
    const int code = polishLetter(b, static_cast<unsigned char>(S.bytes[i + 1]), Page);
    if (code < 0) throw "only Polish letters may appear in a converted literal";
    out[w++] = static_cast<char>(code);
    ++i;
  }
  return out;
}

template <Utf8Text S, CodePage Page>
inline constexpr auto kConverted = convert<S, Page>();

}  // namespace literal_detail

template <literal_detail::Utf8Text S>
constexpr std::string_view operator""_cp1250() {
  constexpr auto& bytes = literal_detail::kConverted<S, literal_detail::CodePage::kCp1250>;
  return {bytes.data(), bytes.size() - 1};
}

template <literal_detail::Utf8Text S>
constexpr std::string_view operator""_iso() {
  constexpr auto& bytes = literal_detail::kConverted<S, literal_detail::CodePage::kIso88592>;
  return {bytes.data(), bytes.size() - 1};
}

}  // namespace obleg::analyzer
