// A buffered output file written in whole chunks, with an optional byte
// translation applied on the way out. Pages are written once with their final
// bytes instead of being rewritten afterwards.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace obleg::platform {

using ByteMap = std::array<unsigned char, 256>;

// Maps every byte of `data` in place. Page text is mostly ASCII, and the code
// page maps leave ASCII as it is: with such a map (`asciiKept`), words of eight
// ASCII bytes are passed over whole.
void mapBytes(char* data, size_t size, const ByteMap& map, bool asciiKept);
// True when the map leaves every ASCII byte as it is.
bool keepsAscii(const ByteMap& map);
// Moves the front of `bytes` into `buffer`, as much as fits below `capacity`,
// mapped on the way when `map` is given; true when the buffer is then full.
bool fillBuffer(std::string& buffer, size_t capacity, std::string_view& bytes, const ByteMap* map,
                bool asciiKept);

class OutputFile {
 public:
  enum class Mode { kCreate, kAppend };

  OutputFile() = default;
  ~OutputFile() { (void)close(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;

  // Opens the file; false when it cannot be opened (writes are then dropped).
  // A link at the file or at its folder, or a file that is no regular one,
  // is never opened (guarded_file.h).
  [[nodiscard]] bool open(const std::filesystem::path& path, Mode mode,
                          const ByteMap* map = nullptr);
  bool isOpen() const { return file_ != nullptr; }
  // True when the file held no bytes when it was opened (always after kCreate).
  bool startedEmpty() const { return startedEmpty_; }
  void write(std::string_view bytes);
  // Writes the text followed by CR LF.
  void writeLine(std::string_view text);
  // Flushes and closes; false when any write failed.
  [[nodiscard]] bool close();

 private:
  void flush();

  std::FILE* file_ = nullptr;
  bool startedEmpty_ = true;
  const ByteMap* map_ = nullptr;
  bool mapKeepsAscii_ = false;
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace obleg::platform
