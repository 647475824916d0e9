/*
 * EventLine scans one log line in a single pass and notes where its markers are: "<b>" and "</b>"
 * positions up to a limit, the first "<li class", whether a "<div class=" or the log's end text
 * appears, the first ", ", and the first ">". Later lookups read these notes instead of searching
 * again. findNoted uses a noted first position when it already lies at or after the start point,
 * and searches only otherwise. scan must run before the other members, which read line_ and the
 * notes. line_ is a string_view, so the scanned text must outlive its use.
 */
#include "analyzer/reading/event_line.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace obleg::analyzer {

namespace {

// There is no "=" here, so listItem_ records any "<li class", while isEvent_ also requires the "="
// after it.
constexpr std::string_view kListItemText = "<li class";
constexpr std::string_view kDivText = "<div class=";
constexpr std::string_view kLogEndText = "WYNIK STARCIA";

bool startsAt(std::string_view line, size_t at, std::string_view text) {
  // The size check comes first so that memcmp never reads past the line's end.
  return line.size() - at >= text.size() &&
         std::memcmp(line.data() + at, text.data(), text.size()) == 0;
}

}  // namespace

// A "<" starts every marker but ", " and the log's end.
void EventLine::noteLessThan(size_t at) {
  const char* const s = line_.data();
  const size_t left = line_.size() - at;
  // left counts bytes from the "<"; "<b>" needs 3 and "</b>" needs 4. Only the first kNotedTokens
  // positions are kept.
  if (left >= 3 && s[at + 1] == 'b' && s[at + 2] == '>') {
    if (bold_.size() < kNotedTokens) bold_.push_back(static_cast<int64_t>(at));
  } else if (left >= 4 && s[at + 1] == '/' && s[at + 2] == 'b' && s[at + 3] == '>') {
    if (endBold_.size() < kNotedTokens) endBold_.push_back(static_cast<int64_t>(at));
  } else if (startsAt(line_, at, kListItemText)) {
    if (listItem_ < 0) listItem_ = static_cast<int64_t>(at);
    if (left > kListItemText.size() && s[at + kListItemText.size()] == '=') isEvent_ = true;
  } else if (startsAt(line_, at, kDivText)) {
    isDiv_ = true;
  }
}

void EventLine::noteComma(size_t at) {
  // Only the first comma that is followed by a space is noted.
  if (comma_ < 0 && line_.size() - at >= 2 && line_[at + 1] == ' ') {
    comma_ = static_cast<int64_t>(at);
  }
}

void EventLine::scan(std::string_view line) {
  line_ = line;
  isEvent_ = isDiv_ = endsLog_ = false;
  listItem_ = comma_ = -1;
  bold_.clear();
  endBold_.clear();
  const char* const s = line.data();
  const size_t n = line.size();
  // The first ">" closes the list item's tag, a few bytes in.
  const void* const close = n > 0 ? std::memchr(s, '>', n) : nullptr;  // s may be null
  close_ = close ? static_cast<const char*>(close) - s : -1;
  auto note = [&](size_t at) {
    switch (s[at]) {
      case '<': noteLessThan(at); break;
      case ',': noteComma(at); break;
      default:
        if (!endsLog_ && startsAt(line, at, kLogEndText)) endsLog_ = true;
        break;
    }
  };
  size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time: a mask of the bytes that may start a marker.
  const __m128i lessThan = _mm_set1_epi8('<');
  const __m128i comma = _mm_set1_epi8(',');
  // "W" is the first letter of the log's end text, so every place where that text could start is
  // tested by note.
  const __m128i logEnd = _mm_set1_epi8('W');
  for (; i + 16 <= n; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i hits = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, lessThan), _mm_cmpeq_epi8(bytes, comma)),
        _mm_cmpeq_epi8(bytes, logEnd));
    // mask &= mask − 1 clears the lowest set bit, and ctz gives its offset. Positions are noted in
    // ascending order, which keeps the "first" notes correct.
    for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask != 0;
         mask &= mask - 1) {
      note(i + static_cast<size_t>(__builtin_ctz(mask)));
    }
  }
#endif
  // The leftover bytes, or the whole line without SSE2, get the same test one byte at a time.
  for (; i < n; ++i) {
    if (s[i] == '<' || s[i] == ',' || s[i] == 'W') note(i);
  }
}

std::string_view EventLine::itemText() const {
  const int64_t start = close_ + 1;
  // The 5 bytes of "</li>" are dropped from the end. For "<li class=x>ab</li>", close_ is 11, the
  // start is 12 and the length is 19 − 5 − 12 = 2, giving "ab".
  const int64_t length = static_cast<int64_t>(line_.size()) - 5 - start;
  if (length <= 0) return {};
  return line_.substr(static_cast<size_t>(start), static_cast<size_t>(length));
}

int64_t EventLine::findText(int64_t from, std::string_view text) const {
  if (from >= static_cast<int64_t>(line_.size())) return -1;
  const size_t at = line_.find(text, static_cast<size_t>(from));
  return at == std::string_view::npos ? -1 : static_cast<int64_t>(at);
}

int64_t EventLine::findNoted(int64_t first, int64_t from, std::string_view text) const {
  // A noted first position at or after from is the answer. With none noted the line has none at
  // all, and otherwise the search resumes at from.
  if (first >= from) return first;
  if (first < 0) return -1;  // none in the whole line
  return findText(from, text);
}

}  // namespace obleg::analyzer
