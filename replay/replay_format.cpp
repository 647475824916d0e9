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

// Appends the fields of one line to `line`. Numbers gather in a small
// buffer and go to the line with the next text field or at end().
class LineBuilder {
 public:
  explicit LineBuilder(std::string& line) : line_(line) {}
  LineBuilder& number(int64_t value) {
    // A field is at most 20 digits and a sign, then ";".
    if (sizeof numbers_ - used_ < 22) flush();
    const auto result = std::to_chars(numbers_ + used_, numbers_ + sizeof numbers_, value);
    *result.ptr = ';';
    used_ = static_cast<size_t>(result.ptr + 1 - numbers_);
    return *this;
  }
  LineBuilder& text(std::string_view value) {
    flush();
    appendTextField(line_, value);
    line_ += ';';
    return *this;
  }
  void end() { flush(); }

 private:
  void flush() {
    line_.append(numbers_, used_);
    used_ = 0;
  }

  std::string& line_;
  char numbers_[128];
  size_t used_ = 0;
};

// A line made on its own, with room for a usual line so that building it
// does not reallocate.
template <class Fill>
std::string lineOf(Fill fill) {
  std::string line;
  line.reserve(96);
  fill(line);
  return line;
}

}  // namespace

std::string replayTextField(std::string_view text) {
  std::string field;
  appendTextField(field, text);
  return field;
}

std::string replayFighterLine(const ReplayFighterFields& f) {
  return lineOf([&](std::string& line) {
    LineBuilder(line)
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
        .end();
  });
}

void appendReplayEventLine(std::string& out, int64_t round, int side, int type, int actor,
                           int target, std::string_view text, int64_t amount) {
  LineBuilder(out)
      .number(2)
      .number(round)
      .number(side)
      .number(type)
      .number(actor)
      .number(target)
      .text(text)
      .number(amount)
      .end();
}

void appendReplayHealLine(std::string& out, int64_t round, int side, int healer,
                          std::string_view name, int64_t amount) {
  LineBuilder(out)
      .number(4)
      .number(round)
      .number(side)
      .number(kReplayHealType)
      .number(healer)
      .number(0)
      .text(name)
      .number(amount)
      .end();
}

std::string replayEventLine(int64_t round, int side, int type, int actor, int target,
                            std::string_view text, int64_t amount) {
  return lineOf([&](std::string& line) {
    appendReplayEventLine(line, round, side, type, actor, target, text, amount);
  });
}

std::string replayHealLine(int64_t round, int side, int healer, std::string_view name,
                           int64_t amount) {
  return lineOf(
      [&](std::string& line) { appendReplayHealLine(line, round, side, healer, name, amount); });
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
