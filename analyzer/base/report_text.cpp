/*
 * Decodes report text (HTML character references and bytes 80-9F) into the single-byte held form,
 * and re-encodes held text for page text, attributes, UTF-8, ISO-8859-2 and link paths. Decoding
 * runs through reportReferenceLength, windowsCharacter and appendHeld, which writes each character
 * either as its page byte or as a decimal "&#N;". Every output then walks held text with
 * heldReferenceLength, because that decimal form is the only reference held text contains.
 * Combat-log entries keep their bold tags, and the text between them goes through the same
 * decoding and page escaping. Most entry points first scan for a byte that needs work; when there
 * is none they return or copy the input unchanged.
 */
#include "analyzer/base/report_text.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "analyzer/base/text_functions.h"
#include "platform/codepage.h"

namespace obleg::analyzer {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

struct NamedReference {
  std::string_view name;
  uint32_t codePoint;
};

// The named references a report is likely to use; any other "&name;" is text.
constexpr std::array<NamedReference, 24> kNamedReferences = {{
    {"amp", '&'},      {"lt", '<'},         {"gt", '>'},       {"quot", '"'},
    {"apos", '\''},    {"nbsp", 0xA0},      {"ndash", 0x2013}, {"mdash", 0x2014},
    {"hellip", 0x2026}, {"bdquo", 0x201E},  {"ldquo", 0x201C}, {"rdquo", 0x201D},
    {"lsquo", 0x2018}, {"rsquo", 0x2019},   {"laquo", 0xAB},   {"raquo", 0xBB},
    {"copy", 0xA9},    {"reg", 0xAE},       {"deg", 0xB0},     {"middot", 0xB7},
    {"euro", 0x20AC},  {"trade", 0x2122},   {"shy", 0xAD},     {"sect", 0xA7},
}};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A code point that is no character (NUL, a surrogate, past U+10FFFF) is
// taken as the replacement character.
uint32_t sound(uint64_t codePoint) {
  if (codePoint == 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return kReplacement;
  }
  return static_cast<uint32_t>(codePoint);
}

// The reference at the start of `text` ("&#N;", "&#xH;" or "&name;"): its
// length, 0 when it is none.
size_t reportReferenceLength(std::string_view text, uint32_t& codePoint) {
  if (text.size() < 3 || text[0] != '&') return 0;
  if (text[1] == '#') {
    const bool hex = text[2] == 'x' || text[2] == 'X';
    size_t i = hex ? 3 : 2;
    uint64_t value = 0;
    const size_t start = i;
    while (i < text.size() && (hex ? isHexDigit(text[i]) : isDigit(text[i]))) {
      const char c = text[i];
      const uint64_t digit = isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
      // Clamping at 0x110000 stops an endless digit run from overflowing. Once a value reaches the
      // clamp it stays there, and sound turns it into U+FFFD, so "&#99999999;" decodes to the
      // replacement character.
      value = std::min<uint64_t>(value * (hex ? 16 : 10) + digit, 0x110000);
      ++i;
    }
    // Any of these means "&" starts no reference: no digits ("&#;", "&#x;"), text that ends right
    // after the digits, or a missing ";". The caller then treats the "&" as a plain character.
    if (i == start || i >= text.size() || text[i] != ';') return 0;
    codePoint = sound(value);
    return i + 1;
  }
  // The letter scan stops at index 9, so names have at most eight letters. A ninth letter sits
  // where ";" must be, and the match fails.
  size_t i = 1;
  while (i < text.size() && i <= 8 && isLetter(text[i])) ++i;
  if (i >= text.size() || text[i] != ';') return 0;
  const std::string_view name = text.substr(1, i - 1);
  for (const NamedReference& named : kNamedReferences) {
    if (named.name == name) {
      codePoint = named.codePoint;
      return i + 1;
    }
  }
  return 0;
}

// Code points 80-9F are control codes nobody types: as bytes they come from
// Windows-1250 pages, and browsers read their references the same way.
uint32_t windowsCharacter(uint32_t codePoint) {
  // Only 80-9F is remapped. The reference "&#150;" and the raw byte 0x96 go through the same
  // table, and both come out as "&#8211;" in the tests.
  if (codePoint < 0x80 || codePoint >= 0xA0) return codePoint;
  return platform::windows1250CodePoint(static_cast<unsigned char>(codePoint));
}

// Appends one character as held text.
void appendHeld(std::string& out, uint32_t codePoint) {
  // "&" is never written as a byte, so every "&" in held text starts a reference. pageByteOf also
  // refuses 80-9F, Ľ and š, which sends those characters to the reference branch.
  const int iso = codePoint == '&' ? -1 : pageByteOf(codePoint);
  if (iso >= 0) {
    out += static_cast<char>(iso);
    return;
  }
  // A uint32_t has at most ten decimal digits, so twelve bytes always suffice. For example, U+2013
  // is written as "&#8211;".
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, codePoint).ptr;
  out += "&#";
  out.append(digits, end);
  out += ';';
}

}  // namespace

bool needsReportDecoding(std::string_view raw) {
  for (const char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '&' || (byte >= 0x80 && byte < 0xA0)) return true;
  }
  return false;
}

int pageByteOf(uint32_t codePoint) {
  const int iso = platform::isoByteOf(codePoint);
  // Held text must never contain bytes 80-9F. Decoding reads those bytes as Windows-1250, so
  // decoding held text a second time would change it.
  if ((iso >= 0x80 && iso < 0xA0) || iso == 0xA5 || iso == 0xB9) return -1;
  return iso;
}

size_t heldReferenceLength(std::string_view text, uint32_t& codePoint) {
  if (text.size() < 4 || text[0] != '&' || text[1] != '#') return 0;
  size_t i = 2;
  uint64_t value = 0;
  while (i < text.size() && isDigit(text[i]) && i < 10) value = value * 10 + (text[i++] - '0');
  // The digit loop stops at index 10, so it reads at most eight digits and value cannot overflow.
  // A longer run leaves a digit where ";" must be, and the text is no reference.
  if (i == 2 || i >= text.size() || text[i] != ';') return 0;
  codePoint = static_cast<uint32_t>(value);
  return i + 1;
}

void assignDecodedReportText(std::string& out, std::string_view raw) {
  if (!needsReportDecoding(raw)) {
    out.assign(raw);
    return;
  }
  out.clear();
  for (size_t i = 0; i < raw.size();) {
    const auto byte = static_cast<unsigned char>(raw[i]);
    uint32_t codePoint = 0;
    if (byte == '&') {
      const size_t length = reportReferenceLength(raw.substr(i), codePoint);
      // A bare or unknown "&" is appended as the character "&", and appendHeld writes that as
      // "&#38;". So "A & B" becomes "A &#38; B", and decoding that again gives the same text.
      appendHeld(out, length > 0 ? windowsCharacter(codePoint) : '&');
      i += length > 0 ? length : 1;
      continue;
    }
    if (byte >= 0x80 && byte < 0xA0) {
      appendHeld(out, windowsCharacter(byte));
    } else {
      out += static_cast<char>(byte);
    }
    ++i;
  }
}

std::string_view betweenReportText(std::string_view text, std::string_view first,
                                   std::string_view second, std::string_view end,
                                   int64_t maxCharacters) {
  const std::string_view bytes = between(text, first, second, end, maxCharacters);
  // The first cut is final only when it holds no "&", because then bytes and characters coincide.
  // Otherwise between is asked for ten times the limit, and firstReportCharacters trims the result
  // back to maxCharacters counted characters.
  if (bytes.find('&') == std::string_view::npos) return bytes;
  // The longest reference, "&#x10FFFF;", takes ten bytes.
  return firstReportCharacters(between(text, first, second, end, maxCharacters * 10),
                               maxCharacters);
}

std::string_view firstReportCharacters(std::string_view raw, int64_t maxCharacters) {
  size_t i = 0;
  // Each step consumes one character: either a whole recognized reference or a single byte. With a
  // limit of 2, "&lt;ab" stops after 5 bytes and yields "&lt;a".
  for (int64_t characters = 0; i < raw.size() && characters < maxCharacters; ++characters) {
    uint32_t codePoint = 0;
    const size_t length = raw[i] == '&' ? reportReferenceLength(raw.substr(i), codePoint) : 0;
    i += length > 0 ? length : 1;
  }
  return raw.substr(0, i);
}

std::string decodeReportText(std::string_view raw) {
  std::string out;
  assignDecodedReportText(out, raw);
  return out;
}

void appendHtmlText(std::string& out, std::string_view held) {
  size_t plain = 0;
  for (size_t i = held.find_first_of("&<>"); i != std::string_view::npos;
       i = held.find_first_of("&<>", i)) {
    out.append(held.data() + plain, i - plain);
    uint32_t codePoint = 0;
    const size_t length = held[i] == '&' ? heldReferenceLength(held.substr(i), codePoint) : 0;
    // "&#38;" stands for the character "&" and becomes "&amp;", so "Tom&#38;Jerry" gives
    // "Tom&amp;Jerry". Any other valid reference is copied whole. An "&" with no valid reference
    // after it also takes the "&amp;" branch.
    if (length > 0 && codePoint != '&') {
      out.append(held.substr(i, length));  // a character the code page lacks
    } else if (held[i] == '&') {
      out += "&amp;";
    } else {
      out += held[i] == '<' ? "&lt;" : "&gt;";
    }
    i += length > 0 ? length : 1;
    plain = i;
  }
  out.append(held.data() + plain, held.size() - plain);
}

std::string htmlText(std::string_view held) {
  std::string out;
  appendHtmlText(out, held);
  return out;
}

std::string htmlAttribute(std::string_view held) {
  // Quotes are escaped after the page escaping, so the "&" they introduce is not escaped a second
  // time.
  std::string text = htmlText(held);
  if (text.find_first_of("\"'") == std::string::npos) return text;
  std::string out;
  for (const char c : text) {
    if (c == '"') {
      out += "&quot;";
    } else if (c == '\'') {
      out += "&#39;";
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

size_t boldTagLength(std::string_view text) {
  if (text.starts_with("<b>")) return 3;
  if (text.starts_with("</b>")) return 4;
  return 0;
}

// Bytes a log entry's plain form must not hold: "&" and 80-9F need decoding,
// "<" and ">" are allowed only as the bold tags.
constexpr std::array<bool, 256> kLogEntrySpecial = [] {
  std::array<bool, 256> special{};
  special['&'] = special['<'] = special['>'] = true;
  for (int b = 0x80; b < 0xA0; ++b) special[static_cast<size_t>(b)] = true;
  return special;
}();

// One pass over the entry: plain when its only special bytes are bold tags.
bool isPlainLogEntry(std::string_view raw) {
  const char* data = raw.data();
  const size_t size = raw.size();
  for (size_t i = 0; i < size; ++i) {
    if (!kLogEntrySpecial[static_cast<unsigned char>(data[i])]) continue;
    const size_t tag = data[i] == '<' ? boldTagLength(raw.substr(i)) : 0;
    if (tag == 0) return false;
    i += tag - 1;
  }
  return true;
}

}  // namespace

void appendLogEntryHtml(std::string& out, std::string_view raw) {
  if (isPlainLogEntry(raw)) {
    out += raw;
    return;
  }
  std::string text;
  size_t start = 0;
  auto flushText = [&](size_t end) {
    // Each segment is first decoded into held text and then escaped as page text. A report's
    // "&lt;i&gt;" therefore comes out as "&lt;i&gt;" again, and a raw "<i" becomes "&lt;i".
    assignDecodedReportText(text, raw.substr(start, end - start));
    appendHtmlText(out, text);
  };
  for (size_t i = raw.find('<'); i != std::string_view::npos; i = raw.find('<', i)) {
    const size_t tag = boldTagLength(raw.substr(i));
    // A "<" that starts no bold tag stays inside the current segment, and flushText escapes it.
    if (tag == 0) {
      ++i;
      continue;
    }
    flushText(i);
    out.append(raw.substr(i, tag));
    i += tag;
    start = i;
  }
  flushText(raw.size());
}

std::string_view logEntryHtml(std::string_view raw, std::string& storage) {
  // The returned view points into either raw or storage, so it stays valid only while that string
  // is alive and unchanged.
  if (isPlainLogEntry(raw)) return raw;
  storage.clear();
  appendLogEntryHtml(storage, raw);
  return storage;
}

std::string_view firstHeldCharacter(std::string_view held) {
  uint32_t codePoint = 0;
  const size_t length = heldReferenceLength(held, codePoint);
  return held.substr(0, length > 0 ? length : 1);
}

std::string heldTextToUtf8(std::string_view held) {
  std::string out;
  out.reserve(held.size());
  forEachHeldCharacter(
      held,
      [&](unsigned char byte) { platform::appendUtf8CodePoint(out, platform::isoCodePoint(byte)); },
      [&](uint32_t codePoint) { platform::appendUtf8CodePoint(out, codePoint); });
  return out;
}

std::string heldTextToIso(std::string_view held) {
  if (held.find('&') == std::string_view::npos) return std::string(held);
  std::string out;
  forEachHeldCharacter(
      held, [&](unsigned char byte) { out += static_cast<char>(byte); },
      [&](uint32_t codePoint) {
        // Unlike pageByteOf, isoByteOf also gives the bytes of Ľ and š, so those references become
        // single bytes here. A code point with no byte becomes "?".
        const int iso = platform::isoByteOf(codePoint);
        out += iso >= 0 ? static_cast<char>(iso) : '?';
      });
  return out;
}

std::string_view heldTextAsIso(std::string_view held, std::string& storage) {
  if (held.find('&') == std::string_view::npos) return held;
  storage = heldTextToIso(held);
  return storage;
}

std::string hrefOfFileName(std::string_view utf8Name) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string href;
  href.reserve(utf8Name.size());
  auto percent = [&](std::string_view bytes) {
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      href += '%';
      href += kDigits[byte >> 4];
      href += kDigits[byte & 0x0F];
    }
  };
  for (size_t i = 0; i < utf8Name.size();) {
    const auto lead = static_cast<unsigned char>(utf8Name[i]);
    if (lead < 0x80) {
      // These bytes would end the attribute, start a query or fragment, begin an escape or a tag,
      // or are controls. All other ASCII, space included, is kept. For example, "a%20b" becomes
      // "a%2520b".
      const bool unsafe = lead < 0x20 || lead == 0x7F || lead == '"' || lead == '\'' ||
                          lead == '%' || lead == '#' || lead == '?' || lead == '&' ||
                          lead == '<' || lead == '>' || lead == '\\' || lead == '`';
      if (unsafe) {
        percent(utf8Name.substr(i, 1));
      } else {
        href += static_cast<char>(lead);
      }
      ++i;
      continue;
    }
    // One UTF-8 character; a byte that starts none is encoded alone.
    size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // The lead patterns 110, 1110 and 11110 give lengths 2, 3 and 4. The mask keeps the lead's
    // payload bits, so "ł" written as C5 82 yields 0x142.
    uint32_t codePoint = lead & (0xFF >> (length + 1));
    if (i + length > utf8Name.size()) length = 1;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8Name[i + k]);
      if ((next & 0xC0) != 0x80) {
        length = 1;
        break;
      }
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // A character keeps its page byte only when that byte is A0 or above, so "ł" is written as B3.
    // "Ω" has no page byte, pageByteOf refuses Ľ and š, and a lone byte such as FF is no
    // character; all of these are percent-encoded as their bytes.
    const int iso = length > 1 ? pageByteOf(codePoint) : -1;
    if (iso >= 0xA0) {
      href += static_cast<char>(iso);
    } else {
      percent(utf8Name.substr(i, length));
    }
    i += length;
  }
  return href;
}

}  // namespace obleg::analyzer
