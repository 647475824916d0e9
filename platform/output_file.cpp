#include "platform/output_file.h"

#include <utility>

namespace obleg {

namespace {
constexpr size_t kBufferSize = 1 << 16;
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      map_(other.map_),
      buffer_(std::move(other.buffer_)),
      failed_(other.failed_) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    close();
    file_ = std::exchange(other.file_, nullptr);
    map_ = other.map_;
    buffer_ = std::move(other.buffer_);
    failed_ = other.failed_;
  }
  return *this;
}

bool OutputFile::open(const std::filesystem::path& path, Mode mode, const ByteMap* map) {
  close();
  file_ = std::fopen(path.c_str(), mode == Mode::kCreate ? "wb" : "ab");
  map_ = map;
  failed_ = false;
  buffer_.clear();
  buffer_.reserve(kBufferSize);
  return file_ != nullptr;
}

void OutputFile::write(std::string_view bytes) {
  if (!file_) return;
  if (map_) {
    const size_t start = buffer_.size();
    buffer_.resize(start + bytes.size());
    char* out = buffer_.data() + start;
    for (size_t i = 0; i < bytes.size(); ++i) {
      out[i] = static_cast<char>((*map_)[static_cast<unsigned char>(bytes[i])]);
    }
  } else {
    buffer_.append(bytes);
  }
  if (buffer_.size() >= kBufferSize) flush();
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

}  // namespace obleg
