// The console of the player's window before playback: lines of text from
// the top in the 8 x 8 font, and a prompt line that shows what is typed.
#pragma once

#include <string>
#include <vector>

#include "platform/surface/canvas.h"

namespace obleg::player {

class ConsoleScreen {
 public:
  void print(const std::string& line);
  // Shows `prompt` + "? " followed by the answer being typed.
  void startPrompt(const std::string& prompt);
  void type(const std::string& text) { answer_ += text; }
  void eraseLast();
  // Ends the prompt: the prompt line with its answer stays; returns the answer.
  std::string finishPrompt();
  bool prompting() const { return prompting_; }

  // Black page, white text; only the last lines that fit are shown.
  void draw(platform::Canvas& canvas) const;

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  std::string prompt_;
  std::string answer_;
  bool prompting_ = false;
};

}  // namespace obleg::player
