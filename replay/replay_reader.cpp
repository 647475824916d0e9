#include "replay/replay_reader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>

#include "replay/replay_format.h"

namespace obleg {

namespace {

constexpr size_t kFieldSlots = 11;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

size_t skipDigits(std::string_view text, size_t at) {
  while (at < text.size() && isDigit(text[at])) ++at;
  return at;
}

}  // namespace

int replayNumber(std::string_view field) {
  size_t start = 0;
  while (start < field.size() && (field[start] == ' ' || field[start] == '\t')) ++start;
  size_t end = start;
  if (end < field.size() && (field[end] == '+' || field[end] == '-')) ++end;
  const size_t digitsStart = end;
  end = skipDigits(field, end);
  bool anyDigit = end > digitsStart;
  if (end < field.size() && field[end] == '.') {
    const size_t fraction = skipDigits(field, end + 1);
    anyDigit = anyDigit || fraction > end + 1;
    end = fraction;
  }
  if (!anyDigit) return 0;
  if (end < field.size() && (field[end] == 'e' || field[end] == 'E')) {
    size_t exponent = end + 1;
    if (exponent < field.size() && (field[exponent] == '+' || field[exponent] == '-')) ++exponent;
    const size_t exponentEnd = skipDigits(field, exponent);
    if (exponentEnd > exponent) end = exponentEnd;
  }
  // from_chars takes no leading '+'.
  if (field[start] == '+') ++start;
  double value = 0;
  std::from_chars(field.data() + start, field.data() + end, value);
  value = std::nearbyint(value);  // the default rounding mode: halves to even
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  if (!(value >= kLow)) return std::numeric_limits<int>::min();
  if (value > kHigh) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

ReplayLines readReplayLines(std::string_view text) {
  ReplayLines lines;
  std::array<std::string_view, kFieldSlots> slot{};
  size_t lineStart = 0;
  while (lineStart < text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::vector<std::string_view> fields = splitReplayFields(line);
    // A line without any field (a blank line) would otherwise repeat the
    // line before it through the carried-over slots.
    if (fields.empty()) continue;
    for (size_t i = 0; i < fields.size() && i < kFieldSlots; ++i) slot[i] = fields[i];

    if (slot[0] == "1") {
      ReadFighterLine f;
      f.side = replayNumber(slot[1]);
      f.slot = replayNumber(slot[2]);
      f.nick = slot[3];
      f.clan = slot[4];
      f.race = replayNumber(slot[5]);
      f.level = replayNumber(slot[6]);
      f.sex = slot[7];
      f.life = replayNumber(slot[8]);
      f.agility = replayNumber(slot[9]);
      f.perception = replayNumber(slot[10]);
      lines.fighters.push_back(std::move(f));
    } else if (slot[0] == "2") {
      ReadEventLine e;
      e.round = replayNumber(slot[1]);
      e.side = replayNumber(slot[2]);
      e.type = replayNumber(slot[3]);
      e.actor = replayNumber(slot[4]);
      e.target = replayNumber(slot[5]);
      e.weapon = slot[6];
      e.damage = replayNumber(slot[7]);
      lines.events.push_back(std::move(e));
    }
  }
  return lines;
}

}  // namespace obleg
