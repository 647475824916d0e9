#include "replay/replay_reader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

#include "replay/number_scan.h"
#include "replay/replay_format.h"

namespace obleg::replay {

namespace {

constexpr size_t kFieldSlots = 11;
constexpr size_t kFighterFields = 11;
constexpr size_t kEventFields = 8;  // kind 2 and kind 4 alike

// Fewer fields than the kind has, or one that begins with the ";" of an empty
// field before it.
bool damaged(const std::vector<std::string_view>& fields, size_t wanted) {
  if (fields.size() < wanted) return true;
  for (size_t i = 0; i < wanted; ++i)
    if (!fields[i].empty() && fields[i].front() == ';') return true;
  return false;
}

}  // namespace

int replayNumber(std::string_view field) {
  std::string_view number = leadingNumber(field);
  if (number.empty()) return 0;
  const bool negative = number.front() == '-';
  // from_chars takes no sign of its own.
  if (number.front() == '+' || number.front() == '-') number.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond a double: a negative exponent is as good as 0, else the largest value.
    const size_t exponent = number.find_first_of("eE");
    const bool tiny = exponent != std::string_view::npos && number[exponent + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::max();
  }
  if (negative) value = -value;
  value = std::nearbyint(value);  // the default rounding mode: halves to even
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  if (!(value >= kLow)) return std::numeric_limits<int>::min();
  if (value > kHigh) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

ReplayLines readReplayLines(std::string_view text) {
  ReplayLines lines;
  size_t lineStart = 0;
  while (lineStart < text.size()) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::vector<std::string_view> fields = splitReplayFields(line);
    if (fields.empty()) continue;
    std::array<std::string_view, kFieldSlots> slot{};
    for (size_t i = 0; i < fields.size() && i < kFieldSlots; ++i) slot[i] = fields[i];

    if (slot[0] == "1") {
      ReadFighterLine f;
      f.damaged = damaged(fields, kFighterFields);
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
    } else if (slot[0] == "2" || slot[0] == "4") {
      const bool heal = slot[0] == "4";
      ReadEventLine e;
      e.damaged = damaged(fields, kEventFields);
      e.round = replayNumber(slot[1]);
      e.side = replayNumber(slot[2]);
      e.type = replayNumber(slot[3]);
      e.actor = replayNumber(slot[4]);
      // A heal's sixth field is always "0": the file does not say whom it healed.
      e.target = heal ? -1 : replayNumber(slot[5]);
      e.weapon = slot[6];
      e.damage = replayNumber(slot[7]);
      if (heal && e.type != kEventHeal) e.damaged = true;
      lines.events.push_back(std::move(e));
    }
  }
  return lines;
}

}  // namespace obleg::replay
