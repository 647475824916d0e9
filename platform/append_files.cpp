#include "platform/append_files.h"

#include <algorithm>
#include <cerrno>

#include "platform/file_system.h"

namespace obleg::platform {

namespace {

bool isOutOfHandles(int error) { return error == EMFILE || error == ENFILE; }

}  // namespace

bool AppendFiles::close(OpenFile& open) {
  const bool ok = std::fclose(open.file) == 0;
  open.file = nullptr;
  return ok;
}

void AppendFiles::closeOldest(size_t count) {
  for (; count > 0 && !recent_.empty(); --count) {
    const auto oldest = open_.find(recent_.back());
    close(oldest->second);
    open_.erase(oldest);
    recent_.pop_back();
  }
}

bool AppendFiles::append(const std::filesystem::path& path, std::string_view head,
                         std::string_view bytes) {
  const std::string key = path.string();
  auto it = open_.find(key);
  if (it != open_.end()) {
    recent_.splice(recent_.begin(), recent_, it->second.recent);
  } else {
    if (limit_ > 0 && open_.size() >= limit_) closeOldest(1);
    std::FILE* file = openFile(path, "ab");
    // Out of handles after all (the process holds more files than the limit
    // allowed for): the older half is closed, the cache stays that small, and
    // the open is tried once more.
    while (!file && isOutOfHandles(errno) && !open_.empty()) {
      closeOldest((open_.size() + 1) / 2);
      limit_ = std::max<size_t>(open_.size(), 1);
      file = openFile(path, "ab");
    }
    if (!file) return false;
    // Every append is written whole at once: the stream adds no buffer.
    std::setvbuf(file, nullptr, _IONBF, 0);
    recent_.push_front(key);
    // Where an appending stream stands before its first write differs between
    // C libraries (Windows' says 0): the end is sought before it is asked.
    const bool empty = std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) == 0;
    it = open_.emplace(key, OpenFile{file, empty, recent_.begin()}).first;
  }
  OpenFile& open = it->second;
  bool ok;
  if (open.empty && !head.empty()) {
    std::string first;
    first.reserve(head.size() + bytes.size());
    first.append(head).append(bytes);
    ok = std::fwrite(first.data(), 1, first.size(), open.file) == first.size();
  } else {
    ok = std::fwrite(bytes.data(), 1, bytes.size(), open.file) == bytes.size();
  }
  if (!head.empty() || !bytes.empty()) open.empty = false;
  return ok;
}

bool AppendFiles::closeAll() {
  bool ok = true;
  for (auto& [key, open] : open_) ok = close(open) && ok;
  open_.clear();
  recent_.clear();
  return ok;
}

}  // namespace obleg::platform
