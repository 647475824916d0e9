// Where the fighter pages' blocks go. A siege adds a block of about 14 KB to
// some eighty pages, and the kernel's cost of an append is more per call than
// per byte: appended one by one, in report order, those blocks were most of
// the run's time. So each siege's blocks are set aside in a scratch file as
// soon as they are made (on the reading threads, in one write), the run
// notes where each lies, in report order, and the pages are written from
// their blocks, each page once, the pages shared out among threads:
// when the reports are done, or earlier whenever the blocks set aside reach
// a bound, so that the scratch files never take much disk space.
//
// A block that cannot be set aside (no scratch file can be made) is held in
// memory instead, up to a bound of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analyzer/writing/siege_files.h"
#include "platform/output_files.h"
#include "platform/mutex.h"
#include "platform/spool_file.h"
#include "platform/thread_annotations.h"

namespace obleg::analyzer {

class FighterPageAppends {
 public:
  struct Bounds {
    // Bytes of blocks set aside in scratch files before the pages are written.
    size_t setAsideBytes = size_t{256} << 20;
    // Bytes of blocks held in memory before the pages are written.
    size_t heldBytes = size_t{16} << 20;
    // Each writer's buffer for gathering a page, written whenever it is full:
    // larger than most pages, small enough that the buffers stay a few
    // megabytes (at least one byte).
    size_t pageBufferBytes = size_t{1} << 20;
  };

  // Scratch files go to `scratchFolder`; the pages are written through
  // `files` (which must take calls from several threads at once) on
  // `writers` threads (the caller's alone when at most one).
  FighterPageAppends(platform::OutputFiles& files, std::filesystem::path scratchFolder,
                     size_t writers, Bounds bounds);
  FighterPageAppends(platform::OutputFiles& files, std::filesystem::path scratchFolder,
                     size_t writers)
      : FighterPageAppends(files, std::move(scratchFolder), writers, Bounds()) {}
  FighterPageAppends(const FighterPageAppends&) = delete;
  FighterPageAppends& operator=(const FighterPageAppends&) = delete;

  // Sets a siege's chunks aside in a scratch file no other thread is
  // writing: their bytes go there and they keep only where. Safe on any
  // thread; when the scratch file fails the chunks keep their bytes.
  void setAside(std::vector<FighterPageChunk>& chunks);

  // On the run's thread, in report order: one siege's chunks (those not set
  // aside yet are set aside here). Returns the pages that could not be
  // written in this call, in the order their first blocks came.
  [[nodiscard]] std::vector<std::filesystem::path> add(std::vector<FighterPageChunk>& chunks);
  // One part of a page's block, on the run's thread in report order. False
  // when a page could not be written in this call (such pages are named by
  // the next add or writePages).
  [[nodiscard]] bool add(const std::filesystem::path& path, std::string_view title,
                         std::string_view bytes);

  // Writes every page noted; the pages that could not be written, in the
  // order their first blocks came.
  [[nodiscard]] std::vector<std::filesystem::path> writePages() EXCLUDES(spoolMutex_);

 private:
  // A block, or part of one: where it lies in a scratch file, or its bytes.
  struct Piece {
    std::shared_ptr<const platform::SpoolFile> spool;
    std::uint64_t offset = 0;
    size_t length = 0;
    std::string bytes;
  };
  struct Page {
    std::filesystem::path path;
    std::string title;
    std::vector<Piece> pieces;
  };

  // A scratch file no other thread is writing (null when none can be made),
  // and back again once written.
  std::shared_ptr<platform::SpoolFile> takeSpool(size_t& generation) EXCLUDES(spoolMutex_);
  void giveBackSpool(std::shared_ptr<platform::SpoolFile> spool, size_t generation)
      EXCLUDES(spoolMutex_);
  // Writes the pieces one after another to such a file: the file, with
  // `offset` where the first byte went, or null when that fails.
  std::shared_ptr<const platform::SpoolFile> spool(const std::vector<std::string_view>& pieces,
                                                   std::uint64_t& offset);
  // Takes a piece of the page's next block, in report order.
  void note(const std::filesystem::path& path, std::string_view title, Piece piece);
  // Writes the pages once either bound is reached.
  void writeWhenFull();
  struct PageBuffer {
    std::unique_ptr<char[]> bytes;  // Bounds::pageBufferBytes, once a page is written
  };
  // Writes one page whole, gathering its bytes in `buffer`.
  platform::OutputFiles::PageAppend writePage(const Page& page, PageBuffer& buffer) const;

  platform::OutputFiles& files_;
  std::filesystem::path scratchFolder_;
  size_t writers_;
  Bounds bounds_;

  platform::Mutex spoolMutex_;
  // Scratch files free to be written. Each time the pages are written a new
  // generation begins: the older files are no longer written, and each closes
  // (and is gone) once the last block set aside in it is written.
  std::vector<std::shared_ptr<platform::SpoolFile>> freeSpools_ GUARDED_BY(spoolMutex_);
  size_t generation_ GUARDED_BY(spoolMutex_) = 0;

  // The run's thread's alone.
  std::vector<Page> pages_;  // in the order of their first blocks
  std::unordered_map<std::string, size_t> pageIndex_;
  size_t setAsideBytes_ = 0;
  size_t heldBytes_ = 0;
  std::vector<std::filesystem::path> unreported_;  // pages that failed, not named yet
};

}  // namespace obleg::analyzer
