/*
 * Keeps the output view's text within a size limit and tells the view whether to append or redraw.
 * `status` starts a new line and records its offset, so `bytesReceived` can cut the text there and
 * rewrite that line with a count. `output` clears that offset, so later counts change nothing.
 * `output` also holds back a trailing partial UTF-8 character in `pending_` until the next piece,
 * and `status` flushes it. Every addition goes through `append`, which trims the oldest text past
 * `keptBytes_` and moves the status offset to match.
 */
#include "launcher/progress_log.h"

namespace obleg::launcher {

namespace {

// Whole kilobytes, rounded down: 3000 gives "2 KB", and 1023 still gives "1023 B".
std::string byteCount(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " B";
  return std::to_string(bytes / 1024) + " KB";
}

}  // namespace

std::size_t wholeCharactersLength(std::string_view text) {
  const std::size_t size = text.size();
  // Checks at most four bytes, the longest UTF-8 sequence, skipping continuation bytes back to the
  // last lead byte.
  for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    // For "x\xE2\x80", 0xE2 is found at back 2 and needs 3 bytes, so the result is size − 2 = 1.
    return needed > back ? size - back : size;
  }
  // The last four bytes, or all of a shorter text, are continuation bytes, so the text is taken
  // whole.
  return size;
}

ProgressLog::Change ProgressLog::status(const std::string& line) {
  std::string added;
  // After output such as "robimy" with no line end, the status line gets a line of its own:
  // "\nKoniec\n".
  if (!text_.empty() && text_.back() != '\n') added = "\n";
  // Output held back for its missing bytes will not get them now.
  added = pending_ + added;
  pending_.clear();
  // The offset is counted past the flushed bytes and the added line break, so it points at the
  // status text itself.
  statusStart_ = static_cast<std::ptrdiff_t>(text_.size() + added.size());
  statusLine_ = line;
  // A count of 0 is then treated as already shown.
  shownBytes_ = 0;
  return append(added + line + "\n");
}

ProgressLog::Change ProgressLog::output(std::string_view piece) {
  // Any output ends the status line's rewriting.
  statusStart_ = -1;
  std::string text = pending_;
  for (const char c : piece) {
    if (c != '\r') text += c;
  }
  const std::size_t whole = wholeCharactersLength(text);
  pending_ = text.substr(whole);
  text.resize(whole);
  return append(text);
}

ProgressLog::Change ProgressLog::bytesReceived(std::uint64_t bytes) {
  // Two calls with the same count leave the text alone; the first one redraws.
  if (statusStart_ < 0 || bytes == shownBytes_) return {};
  shownBytes_ = bytes;
  // Only the status line lies past the offset, because any output resets it, so the line is cut
  // off and rewritten, and the view must redraw.
  text_.resize(static_cast<std::size_t>(statusStart_));
  text_ += statusLine_ + " (pobrano " + byteCount(bytes) + ")\n";
  return {true, {}};
}

ProgressLog::Change ProgressLog::append(const std::string& added) {
  text_ += added;
  if (text_.size() <= keptBytes_) return {false, added};
  // Trims down to about half of `keptBytes_`, so trimming does not run on each line: with a limit
  // of 200 and 210 bytes, everything up to the first newline at or after offset 110 is removed.
  const std::size_t cut = text_.size() - keptBytes_ / 2;
  const std::size_t lineEnd = text_.find('\n', cut);
  std::size_t removed = lineEnd + 1;
  if (lineEnd == std::string::npos) {
    // One endless line: cut inside it, at the start of a character.
    removed = cut;
    // Skips continuation bytes so the kept text starts on a character.
    while (removed < text_.size() && (static_cast<unsigned char>(text_[removed]) & 0xC0) == 0x80) {
      ++removed;
    }
  }
  text_.erase(0, removed);
  const auto shift = static_cast<std::ptrdiff_t>(removed);
  // If the status line's start was cut away, the offset becomes −1 and later counts change
  // nothing.
  statusStart_ = statusStart_ >= shift ? statusStart_ - shift : -1;
  return {true, {}};
}

}  // namespace obleg::launcher
