// One line of the combat log, read in a single forward pass. The pass notes
// where the markers of an event line lie (the first "<li class", ", " and
// ">", every "<b>" and "</b>") and whether the line is an event, a div line or
// the log's end; each text of the event is then cut from those notes instead
// of being searched for again in the whole line.
//
// A cut follows one rule, the same for every text, so that damaged lines
// (markers missing, repeated or out of order) give well-defined texts: find
// the first `first` marker; from its last character on, find the first
// `second`; take at most `max` bytes after it, ending before the first `end`
// marker that lies wholly inside them. A `first` that is missing counts as
// found one place before the line (the `second` is then searched from its
// length minus two), and a `second` that is missing likewise (the text then
// starts at its length minus one).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace obleg::analyzer {

// The markers an event's texts are cut by.
enum class LineMarker {
  kListItem,      // "<li class"
  kEquals,        // "="
  kClose,         // ">"
  kItemBold,      // "><b>"
  kBold,          // "<b>"
  kSpaceBold,     // " <b>"
  kCommaBold,     // ", <b>"
  kZaBold,        // "za <b>"
  kEndBold,       // "</b>"
  kEndBoldComma,  // "</b>,"
  kEndBoldSpace,  // "</b> "
  kEndBoldO,      // "</b> o"
};

class EventLine {
 public:
  // Reads `line` (which must outlive the cuts) once, forgetting the line before.
  void scan(std::string_view line);

  std::string_view line() const { return line_; }
  // The line holds "<li class=" (an event), "<div class=" or "WYNIK STARCIA".
  bool isEvent() const { return isEvent_; }
  bool isDiv() const { return isDiv_; }
  bool endsLog() const { return endsLog_; }

  // The list item's content: after the first ">", without the last five
  // bytes (its "</li>").
  std::string_view itemText() const;
  // Where the outcome starts: the blank after the first ", ", or the line's
  // start when it has none.
  size_t outcomeStart() const { return comma_ < 0 ? 0 : static_cast<size_t>(comma_) + 1; }

  // The cut described above, in the part of the line from `base` on.
  template <LineMarker kFirst, LineMarker kSecond, LineMarker kEnd>
  std::string_view cut(int64_t max, size_t base = 0) const;

 private:
  static constexpr int64_t lengthOf(LineMarker marker);
  // 0-based position of the first `kMarker` at or after `from` that lies
  // wholly inside the line, -1 when there is none.
  template <LineMarker kMarker>
  int64_t find(int64_t from) const;
  // Whether the "<b>" or "</b>" token at `token` is part of a `kMarker`.
  template <LineMarker kMarker>
  bool tokenIs(int64_t token) const;
  // The first `kMarker` at or after `from` made of a "<b>" (`tokens` are
  // bold_) or a "</b>" (endBold_) and the bytes around it.
  template <LineMarker kMarker>
  int64_t findToken(int64_t from, const std::vector<int64_t>& tokens,
                    std::string_view token) const;
  // The first `text` at or after `from`, where `first` is its first place in
  // the line as the pass noted it (-1: none in the line).
  int64_t findNoted(int64_t first, int64_t from, std::string_view text) const;
  int64_t findText(int64_t from, std::string_view text) const;
  void noteLessThan(size_t at);
  void noteComma(size_t at);

  std::string_view line_;
  bool isEvent_ = false;
  bool isDiv_ = false;
  bool endsLog_ = false;
  int64_t listItem_ = -1;  // first "<li class"
  int64_t comma_ = -1;     // first ", "
  int64_t close_ = -1;     // first ">"
  // Every "<b>" and "</b>" in order, up to kNotedTokens of each: an event
  // line holds five or so, and a hostile line of millions costs no memory.
  static constexpr size_t kNotedTokens = 64;
  std::vector<int64_t> bold_;
  std::vector<int64_t> endBold_;
};

constexpr int64_t EventLine::lengthOf(LineMarker marker) {
  switch (marker) {
    case LineMarker::kListItem: return 9;
    case LineMarker::kEquals:
    case LineMarker::kClose: return 1;
    case LineMarker::kItemBold: return 4;
    case LineMarker::kBold: return 3;
    case LineMarker::kSpaceBold: return 4;
    case LineMarker::kCommaBold: return 5;
    case LineMarker::kZaBold: return 6;
    case LineMarker::kEndBold: return 4;
    case LineMarker::kEndBoldComma:
    case LineMarker::kEndBoldSpace: return 5;
    case LineMarker::kEndBoldO: return 6;
  }
  return 0;
}

template <LineMarker kMarker>
int64_t EventLine::find(int64_t from) const {
  if (from < 0 || from >= static_cast<int64_t>(line_.size())) return -1;
  using M = LineMarker;
  if constexpr (kMarker == M::kListItem) return findNoted(listItem_, from, "<li class");
  if constexpr (kMarker == M::kClose) return findNoted(close_, from, ">");
  if constexpr (kMarker == M::kEquals) return findText(from, "=");  // right after "<li class"
  if constexpr (kMarker == M::kBold || kMarker == M::kItemBold || kMarker == M::kSpaceBold ||
                kMarker == M::kCommaBold || kMarker == M::kZaBold) {
    return findToken<kMarker>(from, bold_, "<b>");
  }
  return findToken<kMarker>(from, endBold_, "</b>");
}

template <LineMarker kMarker>
bool EventLine::tokenIs(int64_t token) const {
  using M = LineMarker;
  const char* const s = line_.data();
  const auto size = static_cast<int64_t>(line_.size());
  if constexpr (kMarker == M::kItemBold) return token >= 1 && s[token - 1] == '>';
  if constexpr (kMarker == M::kSpaceBold) return token >= 1 && s[token - 1] == ' ';
  if constexpr (kMarker == M::kCommaBold) {
    return token >= 2 && s[token - 2] == ',' && s[token - 1] == ' ';
  }
  if constexpr (kMarker == M::kZaBold) {
    return token >= 3 && s[token - 3] == 'z' && s[token - 2] == 'a' && s[token - 1] == ' ';
  }
  if constexpr (kMarker == M::kEndBoldComma) return token + 5 <= size && s[token + 4] == ',';
  if constexpr (kMarker == M::kEndBoldSpace) return token + 5 <= size && s[token + 4] == ' ';
  if constexpr (kMarker == M::kEndBoldO) {
    return token + 6 <= size && s[token + 4] == ' ' && s[token + 5] == 'o';
  }
  return true;  // the bare "<b>" or "</b>"
}

// Past the tokens noted, a line that holds more of them is searched directly.
template <LineMarker kMarker>
int64_t EventLine::findToken(int64_t from, const std::vector<int64_t>& tokens,
                             std::string_view token) const {
  // Bytes of the marker before its token ("za " of "za <b>").
  constexpr int64_t kLead = kMarker == LineMarker::kItemBold || kMarker == LineMarker::kSpaceBold
                                ? 1
                            : kMarker == LineMarker::kCommaBold ? 2
                            : kMarker == LineMarker::kZaBold    ? 3
                                                                : 0;
  for (const int64_t at : tokens) {
    if (at - kLead >= from && tokenIs<kMarker>(at)) return at - kLead;
  }
  if (tokens.size() < kNotedTokens) return -1;
  for (int64_t at = findText(std::max(from + kLead, tokens.back() + 1), token); at >= 0;
       at = findText(at + 1, token)) {
    if (tokenIs<kMarker>(at)) return at - kLead;
  }
  return -1;
}

template <LineMarker kFirst, LineMarker kSecond, LineMarker kEnd>
std::string_view EventLine::cut(int64_t max, size_t base) const {
  const auto size = static_cast<int64_t>(line_.size());
  const auto from = static_cast<int64_t>(base);
  // Searched from `base` on; "not found" counts as one place before `base`.
  const int64_t p = find<kFirst>(from);
  const int64_t secondFrom = (p < 0 ? from - 1 : p) + lengthOf(kFirst) - 1;
  const int64_t q = secondFrom < from ? -1 : find<kSecond>(secondFrom);
  const int64_t start = (q < 0 ? from - 1 : q) + lengthOf(kSecond);
  if (max <= 0 || start >= size) return {};
  const int64_t length = std::min(max, size - start);
  std::string_view text = line_.substr(static_cast<size_t>(start), static_cast<size_t>(length));
  const int64_t stop = find<kEnd>(start);
  if (stop >= 0 && stop + lengthOf(kEnd) <= start + length) {
    text = text.substr(0, static_cast<size_t>(stop - start));
  }
  return text;
}

}  // namespace obleg::analyzer
