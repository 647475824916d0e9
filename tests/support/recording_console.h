// A console for tests: records every line and answers from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/console.h"

namespace obleg {

// Keeps each printed line in `lines` and each prompt in `prompts`, in call order. It answers ask()
// with the queued answers, first one first; once they run out, every later ask() returns nullopt
// but still records its prompt.
class RecordingConsole : public platform::Console {
 public:
  explicit RecordingConsole(std::deque<std::string> answers = {}) : answers_(std::move(answers)) {}
  void line(std::string_view text) override { lines.emplace_back(text); }
  std::optional<std::string> ask(std::string_view prompt) override {
    prompts.emplace_back(prompt);
    if (answers_.empty()) return std::nullopt;
    std::string answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  std::vector<std::string> lines;
  std::vector<std::string> prompts;

 private:
  std::deque<std::string> answers_;
};

}  // namespace obleg
