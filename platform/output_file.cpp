#include "platform/output_file.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/guarded_file.h"

namespace obleg::platform {

namespace {

constexpr size_t kBufferSize = 1 << 16;

}  // namespace

bool keepsAscii(const ByteMap& map) {
  for (size_t b = 0; b < 0x80; ++b) {
    if (map[b] != b) return false;
  }
  return true;
}

void mapBytes(char* data, size_t size, const ByteMap& map, bool asciiKept) {
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  size_t i = 0;
  for (; asciiKept && i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, data + i, sizeof word);
    if ((word & kHighBits) == 0) continue;
    for (size_t k = i; k < i + 8; ++k) {
      data[k] = static_cast<char>(map[static_cast<unsigned char>(data[k])]);
    }
  }
  for (; i < size; ++i) data[i] = static_cast<char>(map[static_cast<unsigned char>(data[i])]);
}

bool fillBuffer(std::string& buffer, size_t capacity, std::string_view& bytes, const ByteMap* map,
                bool asciiKept) {
  const std::string_view part = bytes.substr(0, capacity - buffer.size());
  const size_t start = buffer.size();
  buffer.append(part);
  if (map) mapBytes(buffer.data() + start, part.size(), *map, asciiKept);
  bytes.remove_prefix(part.size());
  return buffer.size() >= capacity;
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      startedEmpty_(other.startedEmpty_),
      map_(other.map_),
      mapKeepsAscii_(other.mapKeepsAscii_),
      buffer_(std::move(other.buffer_)),
      failed_(other.failed_) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    (void)close();
    file_ = std::exchange(other.file_, nullptr);
    startedEmpty_ = other.startedEmpty_;
    map_ = other.map_;
    mapKeepsAscii_ = other.mapKeepsAscii_;
    buffer_ = std::move(other.buffer_);
    failed_ = other.failed_;
  }
  return *this;
}

bool OutputFile::open(const std::filesystem::path& path, Mode mode, const ByteMap* map) {
  (void)close();
  file_ = openForWriting(path, mode == Mode::kAppend);
  startedEmpty_ = true;
  if (file_) {
    // Writes arrive in whole buffers already: the stream adds no buffer.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    // Where an appending stream stands before its first write differs between
    // C libraries (Windows' says 0): the end is sought before it is asked.
    if (mode == Mode::kAppend) {
      startedEmpty_ = std::fseek(file_, 0, SEEK_END) == 0 && std::ftell(file_) == 0;
    }
  }
  map_ = map;
  mapKeepsAscii_ = map && keepsAscii(*map);
  failed_ = false;
  buffer_.clear();
  buffer_.reserve(kBufferSize);
  return file_ != nullptr;
}

void OutputFile::write(std::string_view bytes) {
  if (!file_) return;
  if (!map_ && bytes.size() >= kBufferSize) {
    // Bytes that fill the buffer anyway and need no mapping go out as they
    // are, after what is buffered: one write, and no copy of them.
    flush();
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    return;
  }
  // Large mapped writes go out in buffer-sized parts, so the buffer never grows.
  while (!bytes.empty()) {
    if (fillBuffer(buffer_, kBufferSize, bytes, map_, mapKeepsAscii_)) flush();
  }
}

void OutputFile::writeLine(std::string_view text) {
  write(text);
  write("\r\n");
}

void OutputFile::flush() {
  if (!file_ || buffer_.empty()) return;
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
  buffer_.clear();
}

bool OutputFile::close() {
  if (!file_) return !failed_;
  flush();
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

}  // namespace obleg::platform
