#include "player/console_screen.h"

#include <algorithm>

namespace obleg::player {

namespace {
constexpr int kLineHeight = 8;
}

void ConsoleScreen::print(const std::string& line) { lines_.push_back(line); }

void ConsoleScreen::startPrompt(const std::string& prompt) {
  prompt_ = prompt + "? ";
  answer_.clear();
  prompting_ = true;
}

void ConsoleScreen::eraseLast() {
  if (!answer_.empty()) answer_.pop_back();
}

std::string ConsoleScreen::finishPrompt() {
  prompting_ = false;
  lines_.push_back(prompt_ + answer_);
  return answer_;
}

// A box clears the page; each line is text at (0, 8 * row); the prompt line
// ends in an underscore as the cursor.
void ConsoleScreen::draw(platform::Canvas& canvas) const {
  canvas.box(0, 0, canvas.width(), canvas.height(), 0x000000);
  std::vector<std::string> shown = lines_;
  if (prompting_) shown.push_back(prompt_ + answer_ + "_");
  const size_t rows = static_cast<size_t>(canvas.height() / kLineHeight);
  const size_t first = shown.size() > rows ? shown.size() - rows : 0;
  for (size_t i = first; i < shown.size(); ++i)
    canvas.text(0, kLineHeight * static_cast<int>(i - first), shown[i], 0xFFFFFF);
}

}  // namespace obleg::player
