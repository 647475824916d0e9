// The analyzer's console. Text inside the analyzer is ISO-8859-2; the console
// speaks UTF-8, so lines are converted on the way out and answers on the way in.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace obleg::platform {

class Console {
 public:
  virtual ~Console() = default;
  // Writes one line (ISO-8859-2 text).
  virtual void line(std::string_view text) = 0;
  // Writes `prompt` as it stands (the caller adds any "? ") and reads one input
  // field: the typed text up to the line end or the first comma, leading
  // blanks skipped. nullopt when the input has ended.
  virtual std::optional<std::string> ask(std::string_view prompt) = 0;
  // Lines written so far reach the reader now (before a wait, say).
  virtual void flush() {}

  // A failure told on this console that must end the program with a non-zero
  // exit code (an output that could not be written), noted by whoever tells it.
  void noteFailure() { failed_ = true; }
  bool failureNoted() const { return failed_; }

 private:
  bool failed_ = false;
};

// Discards every line and answers nothing, for measuring work without its console.
class NullConsole : public Console {
 public:
  void line(std::string_view) override {}
  std::optional<std::string> ask(std::string_view) override { return std::nullopt; }
};

// Standard input and output.
class StreamConsole : public Console {
 public:
  StreamConsole(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
  void line(std::string_view text) override;
  std::optional<std::string> ask(std::string_view prompt) override;
  void flush() override;

 private:
  std::istream& in_;
  std::ostream& out_;
};

}  // namespace obleg::platform
