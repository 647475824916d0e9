// Byte-level conversions into ISO-8859-2. Neither decodes text as a whole:
// only the Polish letters of their tables change, every other byte stays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/output_file.h"
#include "platform/output_files.h"

namespace obleg::analyzer {

// The two-byte entry of the UTF-8 pair table: flag first, value second.
uint16_t packPairEntry(uint8_t flag, uint8_t value);

// Turns the UTF-8 encodings of the 18 Polish letters into ISO-8859-2 bytes.
// A byte above A4 is combined with the next one only when the pair is a known
// letter; otherwise it is copied and the next byte is examined afresh.
// Text that is UTF-8 throughout has every other character decoded as well:
// into its ISO-8859-2 byte, or into the reference "&#N;" when the code page
// lacks it ("\xCE\xA9" -> "&#937;"). Text that is not UTF-8 (a page saved in
// a single-byte code page) changes where two bytes form a letter pair and
// in its bytes 80-9F, control codes in ISO-8859-2, which are read as the
// Windows-1250 characters they are: Ś Ź ś ź become their ISO-8859-2 bytes,
// the others references ("\x96" -> "&#8211;").
std::string utf8PolishToIso(std::string_view source);
// The same, converting the text where it is (the result is never longer).
void utf8PolishToIsoInPlace(std::string& text);
// File form of the same: the target is created or truncated through `files`.
// A source that cannot be read counts as empty. False when the target could
// not be written.
[[nodiscard]] bool copyUtf8AsIso(platform::OutputFiles& files, const std::filesystem::path& source,
                                 const std::filesystem::path& target);

// Windows-1250 -> ISO-8859-2 for the six letters whose bytes differ
// (Ś Ź ś ź Ą ą); every other byte maps to itself.
const platform::ByteMap& cp1250ToIsoMap();
// Rewrites those six bytes of a file in place; the file keeps its length.
void recodeCp1250InPlace(const std::filesystem::path& path);

}  // namespace obleg::analyzer
