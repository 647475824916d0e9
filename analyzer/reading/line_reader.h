// Reads a report's working copy (held in memory) by line or by comma-separated
// field. Past the end both yield empty text; atEnd() tells the caller so that
// no loop has to wait for a marker that never comes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace obleg::analyzer {

class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  // The next line without its line end. A CR right before LF is dropped, and
  // so is a CR that ends the last line; any other CR stays in the line.
  std::string_view readLine();
  // The next comma-separated field: leading blanks and tabs skipped; a quoted
  // field runs to its closing quote (what follows up to the delimiter is
  // dropped); the comma or line end that ends the field is consumed. At most
  // 4096 bytes are kept.
  std::string readField();

  bool atEnd() const { return pos_ >= text_.size(); }
  size_t position() const { return pos_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace obleg::analyzer
