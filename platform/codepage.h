// Conversions between ISO-8859-2 (the analyzer's text) and UTF-8 (the
// console and the file system on this platform).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace obleg::platform {

// Every byte of ISO-8859-2 text as UTF-8.
std::string isoToUtf8(std::string_view iso);
// UTF-8 text as ISO-8859-2 where its characters exist there; any other
// character is kept as its UTF-8 bytes, so nothing is lost.
std::string utf8ToIso(std::string_view utf8);

// The Unicode code point of one ISO-8859-2 byte.
uint32_t isoCodePoint(unsigned char byte);
// The ISO-8859-2 byte of a code point, or -1 when the code page lacks it.
int isoByteOf(uint32_t codePoint);
// The code point of a Windows-1250 byte (U+FFFD for the five bytes the code
// page leaves undefined).
uint32_t windows1250CodePoint(unsigned char byte);
// Windows-1250 text as UTF-8 (an undefined byte as U+FFFD).
std::string windows1250ToUtf8(std::string_view text);
// The Windows-1250 byte of a code point, or -1 when the code page lacks it.
int windows1250ByteOf(uint32_t codePoint);
// Whether `bytes` is UTF-8 throughout: false for a malformed sequence
// (overlong, surrogate, past U+10FFFF, cut short).
bool isValidUtf8(std::string_view bytes);
// Appends the UTF-8 bytes of a code point (up to U+10FFFF).
void appendUtf8CodePoint(std::string& out, uint32_t codePoint);

}  // namespace obleg::platform
