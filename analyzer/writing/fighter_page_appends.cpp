/*
 * Collects fighter-page blocks in report order and writes each page in one pass. Blocks are put in
 * scratch files, or held in memory when that fails, and note files every piece under its page.
 * When a byte bound is reached, or writePages is called, the pages are shared out among writer
 * threads, each filling its own buffer. A generation count, kept under spoolMutex_, keeps files
 * from earlier rounds out of the free list.
 */
#include "analyzer/writing/fighter_page_appends.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>


namespace obleg::analyzer {

FighterPageAppends::FighterPageAppends(platform::OutputFiles& files,
                                       std::filesystem::path scratchFolder, size_t writers,
                                       Bounds bounds)
    : files_(files),
      scratchFolder_(std::move(scratchFolder)),
      writers_(std::max<size_t>(writers, 1)),
      bounds_(bounds) {}

std::shared_ptr<platform::SpoolFile> FighterPageAppends::takeSpool(size_t& generation) {
  {
    platform::MutexLock lock(spoolMutex_);
    // The generation is read under the lock that guards the free list, so giveBackSpool can tell
    // whether writePages ran while this file was being written.
    generation = generation_;
    if (!freeSpools_.empty()) {
      std::shared_ptr<platform::SpoolFile> spool = std::move(freeSpools_.back());
      freeSpools_.pop_back();
      return spool;
    }
  }
  // A new file is made outside the lock, so other threads can take free files in the meantime.
  auto spool = std::make_shared<platform::SpoolFile>();
  if (!spool->create(scratchFolder_)) return nullptr;
  return spool;
}

void FighterPageAppends::giveBackSpool(std::shared_ptr<platform::SpoolFile> spool,
                                       size_t generation) {
  platform::MutexLock lock(spoolMutex_);
  // A file taken before the latest writePages is dropped here. It lives on only through the pieces
  // that point into it.
  if (generation == generation_) freeSpools_.push_back(std::move(spool));
}

std::shared_ptr<const platform::SpoolFile> FighterPageAppends::spool(
    const std::vector<std::string_view>& pieces, std::uint64_t& offset) {
  size_t generation = 0;
  std::shared_ptr<platform::SpoolFile> file = takeSpool(generation);
  if (!file || !file->append(pieces, offset)) return nullptr;
  // A file that failed is not written again: the chunks already in it keep
  // it open for reading.
  giveBackSpool(file, generation);
  return file;
}

void FighterPageAppends::setAside(std::vector<FighterPageChunk>& chunks) {
  std::vector<std::string_view> pieces;
  for (const FighterPageChunk& chunk : chunks) {
    // All the bytes still in memory go out in one append, in chunk order; chunks that are already
    // set aside or empty are skipped.
    if (!chunk.spool && !chunk.bytes.empty()) pieces.push_back(chunk.bytes);
  }
  if (pieces.empty()) return;
  std::uint64_t offset = 0;
  const std::shared_ptr<const platform::SpoolFile> file = spool(pieces, offset);
  if (!file) return;
  // This loop uses the same filter as the one above, so the offsets follow the order of the
  // append. For example, chunks of 10, 0 and 20 bytes at offset 100 get 100 (length 10), nothing,
  // and 110 (length 20).
  for (FighterPageChunk& chunk : chunks) {
    if (chunk.spool || chunk.bytes.empty()) continue;
    chunk.spool = file;
    chunk.spoolOffset = offset;
    chunk.spoolLength = chunk.bytes.size();
    offset += chunk.bytes.size();
    // Swapping with an empty string frees the memory, which clear would keep as capacity.
    std::string().swap(chunk.bytes);
  }
}

void FighterPageAppends::note(const std::filesystem::path& path, std::string_view title,
                              Piece piece) {
  // A path seen for the first time gets the next index and a page with no pieces, so pages_ stays
  // in the order of first blocks.
  const auto [it, added] = pageIndex_.try_emplace(path.string(), pages_.size());
  if (added) pages_.push_back(Page{path, std::string(title), {}});
  if (piece.spool) {
    setAsideBytes_ += piece.length;
  } else {
    heldBytes_ += piece.bytes.size();
  }
  pages_[it->second].pieces.push_back(std::move(piece));
}

void FighterPageAppends::writeWhenFull() {
  if (setAsideBytes_ < bounds_.setAsideBytes && heldBytes_ < bounds_.heldBytes) return;
  for (const std::filesystem::path& page : writePages()) unreported_.push_back(page);
}

std::vector<std::filesystem::path> FighterPageAppends::add(std::vector<FighterPageChunk>& chunks) {
  // Chunks read here rather than ahead are set aside now.
  setAside(chunks);
  for (FighterPageChunk& chunk : chunks) {
    Piece piece;
    piece.spool = std::move(chunk.spool);
    piece.offset = chunk.spoolOffset;
    piece.length = chunk.spoolLength;
    // A chunk whose set-aside failed keeps its bytes and becomes a held piece; an empty chunk
    // still notes its page.
    piece.bytes = std::move(chunk.bytes);
    note(chunk.path, chunk.title, std::move(piece));
  }
  writeWhenFull();
  std::vector<std::filesystem::path> failed = std::move(unreported_);
  unreported_.clear();
  return failed;
}

bool FighterPageAppends::add(const std::filesystem::path& path, std::string_view title,
                             std::string_view bytes) {
  Piece piece;
  if (!bytes.empty()) {
    piece.spool = spool({bytes}, piece.offset);
    piece.length = bytes.size();
  }
  if (!piece.spool) piece.bytes = bytes;
  note(path, title, std::move(piece));
  const size_t named = unreported_.size();
  writeWhenFull();
  // Failures left in unreported_ by earlier calls do not make this false.
  return unreported_.size() == named;
}

platform::OutputFiles::PageAppend FighterPageAppends::writePage(const Page& page,
                                                                PageBuffer& buffer) const {
  using PageAppend = platform::OutputFiles::PageAppend;
  const size_t capacity = std::max<size_t>(bounds_.pageBufferBytes, 1);
  // The buffer is made once per writer, on its first page, and reused for every later page; its
  // bytes are not zeroed.
  if (!buffer.bytes) buffer.bytes = std::make_unique_for_overwrite<char[]>(capacity);
  // The page's bytes are gathered in the buffer and written whenever it is
  // full (a usual page fits whole: one write). The first write puts the head
  // before them when the page is still empty.
  char* const begin = buffer.bytes.get();
  char* const end = begin + capacity;
  char* at = begin;
  PageAppend written = PageAppend::kWritten;
  bool first = true;
  auto flush = [&] {
    if (written != PageAppend::kWritten) return;
    const std::string_view bytes(begin, static_cast<size_t>(at - begin));
    if (first) {
      written = files_.appendToPage(page.path, fighterPageHead(page.title), bytes);
    } else if (!files_.appendToFile(page.path, bytes)) {
      written = PageAppend::kFailed;
    }
    first = false;
    at = begin;
  };
  auto put = [&](std::string_view bytes) {
    while (!bytes.empty()) {
      if (at == end) flush();
      const size_t part = std::min(bytes.size(), static_cast<size_t>(end - at));
      at = std::copy_n(bytes.data(), part, at);
      bytes.remove_prefix(part);
    }
  };
  bool read = true;
  for (const Piece& piece : page.pieces) {
    if (!piece.spool) {
      put(piece.bytes);
      continue;
    }
    std::uint64_t offset = piece.offset;
    size_t left = piece.length;
    while (left > 0 && read) {
      if (at == end) flush();
      const size_t part = std::min(left, static_cast<size_t>(end - at));
      // Bytes from the scratch file are read straight into the buffer, at most as many as there is
      // room for.
      read = piece.spool->read(offset, part, at);
      at += part;
      offset += part;
      left -= part;
    }
  }
  // A block that cannot be read back is not written in part.
  if (!read) return PageAppend::kFailed;
  // Even a page with no bytes gets this flush, so the first-write call with the head is still
  // made.
  flush();
  return written;
}

std::vector<std::filesystem::path> FighterPageAppends::writePages() {
  {
    platform::MutexLock lock(spoolMutex_);
    // From here on, files taken earlier are not given back, and the empty free list makes later
    // set-asides start new files.
    ++generation_;
    freeSpools_.clear();
  }
  using PageAppend = platform::OutputFiles::PageAppend;
  std::vector<PageAppend> written(pages_.size(), PageAppend::kNotOpened);
  std::atomic<size_t> next{0};
  auto writeSome = [&] {
    PageBuffer buffer;
    for (size_t i = next++; i < pages_.size(); i = next++) written[i] = writePage(pages_[i], buffer);
  };
  const size_t threads = std::min(writers_, pages_.size());
  if (threads <= 1) {
    writeSome();
  } else {
    // The jthreads join when helpers goes out of scope, before written is read below.
    std::vector<std::jthread> helpers;
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(writeSome);
    writeSome();
  }
  // Failures not yet named come first, which keeps the order of first blocks across rounds.
  std::vector<std::filesystem::path> failed = std::move(unreported_);
  unreported_.clear();
  PageBuffer buffer;
  for (size_t i = 0; i < pages_.size(); ++i) {
    // A page that could not even be opened may have met the limit of open
    // files, with every thread holding one: it is tried once more alone.
    if (written[i] == PageAppend::kNotOpened) written[i] = writePage(pages_[i], buffer);
    if (written[i] != PageAppend::kWritten) failed.push_back(pages_[i].path);
  }
  // The pieces go, and with the last of each scratch file's, the file.
  pages_.clear();
  pageIndex_.clear();
  setAsideBytes_ = 0;
  heldBytes_ = 0;
  return failed;
}

}  // namespace obleg::analyzer
