#include "replay/replay_format.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

namespace obleg::replay {

namespace {

// A text field: ';' would end the field early, so it becomes ','; an empty
// text is written as one space.
void appendTextField(std::string& line, std::string_view text) {
  if (text.empty()) {
    line += ' ';
    return;
  }
  const size_t start = line.size();
  line += text;
  std::replace(line.begin() + static_cast<std::ptrdiff_t>(start), line.end(), ';', ',');
}

class LineBuilder {
 public:
  // Room for a usual line, so that building it does not reallocate.
  LineBuilder() { line_.reserve(96); }
  LineBuilder& number(int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    line_.append(buffer, result.ptr);
    line_ += ';';
    return *this;
  }
  LineBuilder& text(std::string_view value) {
    appendTextField(line_, value);
    line_ += ';';
    return *this;
  }
  std::string take() { return std::move(line_); }

 private:
  std::string line_;
};

}  // namespace

std::string replayTextField(std::string_view text) {
  std::string field;
  appendTextField(field, text);
  return field;
}

std::string replayFighterLine(const ReplayFighterFields& f) {
  return LineBuilder()
      .number(1)
      .number(f.side)
      .number(f.position)
      .text(f.nick)
      .text(f.clan)
      .number(f.race)
      .number(f.level)
      .text(f.sex)
      .number(f.life)
      .number(f.agility)
      .number(f.perception)
      .take();
}

std::string replayEventLine(int64_t round, int side, int type, int actor, int target,
                            std::string_view text, int64_t amount) {
  return LineBuilder()
      .number(2)
      .number(round)
      .number(side)
      .number(type)
      .number(actor)
      .number(target)
      .text(text)
      .number(amount)
      .take();
}

std::string replayHealLine(int64_t round, int side, int healer, std::string_view name,
                           int64_t amount) {
  return LineBuilder()
      .number(4)
      .number(round)
      .number(side)
      .number(kReplayHealType)
      .number(healer)
      .number(0)
      .text(name)
      .number(amount)
      .take();
}

std::vector<std::string_view> splitReplayFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (start + 1 <= line.size()) {
    const size_t end = line.find(';', start + 1);
    if (end == std::string_view::npos) break;
    fields.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

}  // namespace obleg::replay
