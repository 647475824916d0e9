// A file written through OutputFiles a part at a time, for the writers that
// make a file line by line: the lines are gathered (mapped on the way when a
// byte map is given, as OutputFile maps them) and handed to OutputFiles
// whenever a part is full, and at flush and close. So every file the analyzer
// writes goes through the one seam a test can make fail, and a large file is
// never held whole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/output_file.h"
#include "platform/output_files.h"

namespace obleg::platform {

class OutputStream {
 public:
  static constexpr size_t kPartBytes = size_t{1} << 20;

  // Nothing is written yet: with kCreate the first part creates (or
  // replaces) the file, with kAppend it is appended (creating a missing
  // file); later parts are appended. `map`, when given, must outlive the
  // stream.
  OutputStream(OutputFiles& files, std::filesystem::path path, OutputFile::Mode mode,
               const ByteMap* map = nullptr, size_t partBytes = kPartBytes);
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;
  // Whatever is still gathered is handed over; a caller that must know
  // whether it arrived closes the stream first.
  ~OutputStream();

  const std::filesystem::path& path() const { return path_; }
  void write(std::string_view bytes);
  // Writes the text followed by CR LF.
  void writeLine(std::string_view text);
  // Hands over what is gathered (a stream with kCreate creates its file even
  // when nothing is gathered). False once any part has failed: after a failed
  // part the later ones are dropped, so the file never holds a gap.
  [[nodiscard]] bool flush();
  // The same, once; later writes are dropped.
  [[nodiscard]] bool close();

 private:
  OutputFiles& files_;
  std::filesystem::path path_;
  const ByteMap* map_;
  bool mapKeepsAscii_;
  size_t partBytes_;
  std::string gathered_;
  bool started_;  // the file was created (or is appended to from the start)
  bool failed_ = false;
  bool closed_ = false;
};

}  // namespace obleg::platform
