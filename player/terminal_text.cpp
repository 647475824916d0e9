/*
 * Converts the font's bytes to UTF-8 and paths to the font's bytes. fontTextToUtf8 splits the text
 * at the six Windows-1250 letters. Each run between them goes through ISO-8859-2 conversion, and
 * each letter is appended as its UTF-8 form.
 */
#include "player/terminal_text.h"

#include "platform/codepage.h"

namespace obleg::player {

namespace {

// The Windows-1250 places of the letters that differ from ISO-8859-2.
const char* windows1250Letter(unsigned char byte) {
  switch (byte) {
    case 0xB9: return "\u0105";  // ą
    case 0x9C: return "\u015B";  // ś
    case 0x9F: return "\u017A";  // ź
    case 0xA5: return "\u0104";  // Ą
    case 0x8C: return "\u015A";  // Ś
    case 0x8F: return "\u0179";  // Ź
    default: return nullptr;
  }
}

}  // namespace

std::string fontTextToUtf8(std::string_view text) {
  std::string out;
  // A guess at the growth: some bytes become two or more UTF-8 bytes.
  out.reserve(text.size() + text.size() / 4);
  size_t runStart = 0;
  // The pass at i == size flushes the last run. Example: "broni\xb9" converts "broni", appends ą,
  // then flushes an empty run.
  for (size_t i = 0; i <= text.size(); ++i) {
    const char* letter = i < text.size() ? windows1250Letter(static_cast<unsigned char>(text[i]))
                                         : nullptr;
    if (letter == nullptr && i < text.size()) continue;
    out += platform::isoToUtf8(text.substr(runStart, i - runStart));
    if (letter != nullptr) out += letter;
    runStart = i + 1;
  }
  return out;
}

std::string forTerminal(std::string_view text) {
  return terminalIsUtf8() ? fontTextToUtf8(text) : std::string(text);
}

std::string pathAsFontText(std::string_view utf8Path) { return platform::utf8ToIso(utf8Path); }

}  // namespace obleg::player
