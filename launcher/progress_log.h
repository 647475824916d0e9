// The text of the launcher's output view, kept apart from the window that
// shows it: status lines, the analyzer's output as it arrives, and the bytes
// of the link being fetched on the line that names it. Each change says how
// the view follows: by appending, or by showing the whole text again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace obleg::launcher {

class ProgressLog {
 public:
  // How the view follows a change: `appended` added at its end, or, when
  // `wholeText` is set, the view's text replaced by `text()`.
  struct Change {
    bool wholeText = false;
    std::string appended;
  };

  // Keeps at most `keptBytes` (plus one line): a long run prints thousands
  // of lines, and only the recent ones are kept, cut at a line start.
  explicit ProgressLog(std::size_t keptBytes = 64 * 1024) : keptBytes_(keptBytes) {}

  // A status line, on a line of its own.
  Change status(const std::string& line);
  // A piece of the analyzer's output. Carriage returns are dropped, and a
  // character split between two pieces waits for its rest.
  Change output(std::string_view piece);
  // The link named by the last status line has brought `bytes` so far: that
  // line shows the count. Nothing changes after other output or for the same count.
  Change bytesReceived(std::uint64_t bytes);

  const std::string& text() const { return text_; }

 private:
  Change append(const std::string& added);

  std::size_t keptBytes_;
  std::string text_;
  std::string pending_;  // the start of a character whose rest has not come yet
  std::ptrdiff_t statusStart_ = -1;  // where the last status line begins; -1 after other output
  std::string statusLine_;
  std::uint64_t shownBytes_ = 0;
};

// How much of `text` is whole UTF-8 characters: a read from a pipe may end
// inside one.
std::size_t wholeCharactersLength(std::string_view text);

}  // namespace obleg::launcher
