/*
 * Gathers bytes, mapped by fillBuffer, until a part is full and then hands the part to
 * OutputFiles. The first part of a kCreate stream uses writeFile and every later part uses
 * appendToFile. failed_ and closed_ turn later writes and flushes into no-ops.
 */
#include "platform/output_stream.h"

#include <algorithm>
#include <utility>

namespace obleg::platform {

OutputStream::OutputStream(OutputFiles& files, std::filesystem::path path, OutputFile::Mode mode,
                           const ByteMap* map, size_t partBytes)
    : files_(files),
      path_(std::move(path)),
      map_(map),
      mapKeepsAscii_(map && keepsAscii(*map)),
      partBytes_(std::max<size_t>(partBytes, 1)),
      started_(mode == OutputFile::Mode::kAppend) {}

OutputStream::~OutputStream() {
  if (!closed_) (void)close();
}

void OutputStream::write(std::string_view bytes) {
  if (closed_ || failed_) return;
  while (!bytes.empty()) {
    // Each full buffer is flushed at once. When that part fails, the bytes still left are dropped.
    if (fillBuffer(gathered_, partBytes_, bytes, map_, mapKeepsAscii_) && !flush()) return;
  }
}

void OutputStream::writeLine(std::string_view text) {
  write(text);
  write("\r\n");
}

bool OutputStream::flush() {
  if (failed_ || closed_) return !failed_;
  const bool written =
      started_ ? files_.appendToFile(path_, gathered_) : files_.writeFile(path_, gathered_);
  started_ = true;
  failed_ = !written;
  gathered_.clear();
  return written;
}

bool OutputStream::close() {
  if (closed_) return !failed_;
  const bool written = flush();
  closed_ = true;
  // Swapping with an empty string frees the buffer's memory, which clear() alone would keep.
  std::string().swap(gathered_);
  return written;
}

}  // namespace obleg::platform
