// Text taken from reports (nicks, clan names, dates, race texts, weapons) and
// how each output spells it.
//
// Held text. Names are decoded once, when they are read, into the form every
// record holds: ISO-8859-2 bytes, where "&" only ever starts a decimal
// character reference "&#N;". A character the code page lacks ("Ω", an en
// dash; also Ľ and š, see pageByteOf) is held as its reference, and "&" itself as "&#38;", so the form is
// single-byte, compares byte for byte, and never confuses a reference with a
// name that merely spells one. Ordinary names (no "&", no byte 80-9F) are held
// exactly as the report's bytes.
//
// Outputs: page text escapes "&", "<" and ">"; attribute values also the
// quotes; links are percent-encoded (see hrefOfFileName); file names, the CSV
// table and replay files decode the references.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace obleg::analyzer {

// Report text (ISO-8859-2 after the page's conversion, with HTML character
// references) into held text: references become their characters; bytes
// 80-9F, which only Windows-1250 pages bring, become the Windows-1250
// characters they stand for; an "&" that starts no known reference is the
// character "&".
std::string decodeReportText(std::string_view raw);
// Whether decoding could change `raw` (it holds "&" or a byte 80-9F).
bool needsReportDecoding(std::string_view raw);
void assignDecodedReportText(std::string& out, std::string_view raw);

// Walks held text character by character: `byte` for each ISO-8859-2 byte,
// `reference` for each code point held as "&#N;".
template <class OnByte, class OnReference>
void forEachHeldCharacter(std::string_view held, OnByte byte, OnReference reference);

// `between` for a name whose limit counts characters as the game does: a
// reference such as "&lt;" is one character, so a nick of at most
// `maxCharacters` letters is never cut inside or after its references. Text
// with no "&" in its first `maxCharacters` bytes is cut exactly as `between`
// cuts it.
std::string_view betweenReportText(std::string_view text, std::string_view first,
                                   std::string_view second, std::string_view end,
                                   int64_t maxCharacters);
// The start of `raw` that holds at most `maxCharacters` characters as the
// game counts them (a reference is one character).
std::string_view firstReportCharacters(std::string_view raw, int64_t maxCharacters);

// Held text as page text: "&" "<" ">" escaped, references kept.
void appendHtmlText(std::string& out, std::string_view held);
std::string htmlText(std::string_view held);
// Held text inside a quoted attribute value: page text with both quotes escaped.
std::string htmlAttribute(std::string_view held);
// One entry of the combat log (report markup) as page text: its bold tags
// "<b>" and "</b>" stay, everything between them is decoded and escaped as
// page text, so no other element or attribute of the report reaches a page.
// Plain entries (no "&", no byte 80-9F, no "<" or ">" beyond the bold tags)
// are returned as they are, without a copy.
std::string_view logEntryHtml(std::string_view raw, std::string& storage);
// The same page text appended to `out`.
void appendLogEntryHtml(std::string& out, std::string_view raw);

// The first character of held text (a whole reference when it starts with one).
std::string_view firstHeldCharacter(std::string_view held);

// Held text as UTF-8 (file names, scripts of the replay pages).
std::string heldTextToUtf8(std::string_view held);
// Held text as ISO-8859-2 bytes, "?" for a character the code page lacks
// (Ľ and š get their ISO-8859-2 bytes here).
std::string heldTextToIso(std::string_view held);
// The same without a copy for text that holds no reference.
std::string_view heldTextAsIso(std::string_view held, std::string& storage);

// A file name (UTF-8) as one path segment of a link on an ISO-8859-2 page:
// letters the code page has keep their bytes (the browser sends them as
// UTF-8), other characters and every byte that would end or change the
// address (quotes, "%", "#", "?", "&", "<", ">", "\", controls, DEL) are
// percent-encoded UTF-8. Spaces and ordinary punctuation stay.
std::string hrefOfFileName(std::string_view utf8Name);

// The byte that stands for a code point on the pages: its ISO-8859-2 byte,
// or -1 when the code page lacks it, for the control codes 80-9F, and for
// Ľ (A5) and š (B9), whose bytes the pages' recoding of the analyzer's own
// Windows-1250 letters turns into Ą and ą.
int pageByteOf(uint32_t codePoint);

// Parses the decimal reference at the start of `text` ("&#N;"); returns its
// length, 0 when `text` does not start with one.
size_t heldReferenceLength(std::string_view text, uint32_t& codePoint);

template <class OnByte, class OnReference>
void forEachHeldCharacter(std::string_view held, OnByte byte, OnReference reference) {
  for (size_t i = 0; i < held.size();) {
    uint32_t codePoint = 0;
    const size_t length = held[i] == '&' ? heldReferenceLength(held.substr(i), codePoint) : 0;
    if (length > 0) {
      reference(codePoint);
      i += length;
    } else {
      byte(static_cast<unsigned char>(held[i]));
      ++i;
    }
  }
}

}  // namespace obleg::analyzer
