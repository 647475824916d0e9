// Fighter pages written from blocks set aside hold what appending every block
// in turn gives, whatever the threads, the bounds and the scratch files do,
// and a page that cannot be written is named once.
#include "analyzer/writing/fighter_page_appends.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

namespace fs = std::filesystem;

// Sieges of chunks over a few pages: some pages in many sieges, one in a
// single siege, blocks of different sizes (an empty one among them).
std::vector<std::vector<FighterPageChunk>> sieges(const fs::path& folder) {
  std::vector<std::vector<FighterPageChunk>> all;
  for (int s = 0; s < 12; ++s) {
    std::vector<FighterPageChunk> chunks;
    for (int p = 0; p < 5; ++p) {
      if ((s + p) % 3 == 0 && p != 4) continue;
      if (p == 4 && s != 7) continue;
      FighterPageChunk chunk;
      chunk.path = folder / ("p" + std::to_string(p) + ".html");
      chunk.title = "Gracz " + std::to_string(p);
      chunk.bytes = s == 5 && p == 1 ? std::string()
                                     : "<p>siege " + std::to_string(s) + " page " +
                                           std::to_string(p) + "</p>" +
                                           std::string(static_cast<size_t>(s * 37 % 500), 'x');
      chunks.push_back(std::move(chunk));
    }
    all.push_back(std::move(chunks));
  }
  return all;
}

// Every block appended to its page at once, one after another.
std::map<std::string, std::string> appendedInTurn(const fs::path& root) {
  const fs::path folder = root / "gracze";
  fs::create_directories(folder);
  platform::DiskOutputFiles disk;
  for (const auto& chunks : sieges(folder)) {
    for (const FighterPageChunk& chunk : chunks) {
      EXPECT_TRUE(appendFighterPageBytes(chunk.path, chunk.title, chunk.bytes, nullptr, disk));
    }
  }
  return TempFolder::readTree(root);
}

TEST(FighterPageAppends, PagesHoldTheBlocksInSiegeOrderWhateverTheThreadsAndBounds) {
  TempFolder expectedRoot;
  const std::map<std::string, std::string> expected = appendedInTurn(expectedRoot.path());
  ASSERT_EQ(expected.size(), 5u);

  struct Case {
    const char* what;
    size_t writers;
    FighterPageAppends::Bounds bounds;
    bool setAsideOnOtherThreads;
    bool scratchFolderMissing;
  };
  const Case cases[] = {
      {"written at the end on one thread", 1, {}, false, false},
      {"written at the end in parts of a few bytes", 3, {size_t{1} << 30, 1, 7}, true, false},
      {"set aside on other threads, written on four", 4, {}, true, false},
      {"written after every siege", 3, {1, 1, 100}, true, false},
      {"written every few sieges", 2, {1500, 1, 1 << 20}, true, false},
      {"no scratch file: held in memory, written every few sieges", 2, {1, 1200, 64}, true,
       true},
      {"no scratch file: held until the end", 1, {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder root;
    const fs::path folder = root.path() / "gracze";
    fs::create_directories(folder);
    const fs::path scratch = c.scratchFolderMissing ? root.path() / "missing" : folder;
    platform::DiskOutputFiles disk;
    FighterPageAppends pages(disk, scratch, c.writers, c.bounds);
    std::vector<std::vector<FighterPageChunk>> all = sieges(folder);
    if (c.setAsideOnOtherThreads) {
      std::vector<std::jthread> readers;
      for (auto& chunks : all) readers.emplace_back([&] { pages.setAside(chunks); });
    }
    for (size_t s = 0; s < all.size(); ++s) {
      if (s == 6) {
        // A streamed siege's parts, each page's block in two.
        for (FighterPageChunk& chunk : all[s]) {
          std::string bytes = chunk.bytes;
          if (chunk.spool) {
            bytes.resize(chunk.spoolLength);
            ASSERT_TRUE(chunk.spool->read(chunk.spoolOffset, chunk.spoolLength, bytes.data()));
          }
          const size_t half = bytes.size() / 2;
          EXPECT_TRUE(pages.add(chunk.path, chunk.title, bytes.substr(0, half)));
          EXPECT_TRUE(pages.add(chunk.path, chunk.title, bytes.substr(half)));
        }
        continue;
      }
      EXPECT_TRUE(pages.add(all[s]).empty());
    }
    EXPECT_TRUE(pages.writePages().empty());
    all.clear();  // the chunks' last hold on the scratch files
    // Only the pages are left: the scratch files are gone.
    EXPECT_EQ(TempFolder::readTree(root.path()), expected);
  }
}

TEST(FighterPageAppends, APageThatCannotBeWrittenIsNamedOnceAndTheOthersAreWritten) {
  for (const size_t setAsideBytes : {size_t{1}, size_t{1} << 30}) {
    SCOPED_TRACE("written after " + std::to_string(setAsideBytes) + " bytes");
    TempFolder root;
    const fs::path folder = root.path() / "gracze";
    fs::create_directories(folder);
    // A folder stands where one page should go.
    fs::create_directories(folder / "p2.html");
    platform::DiskOutputFiles disk;
    FighterPageAppends pages(disk, folder, 4, {setAsideBytes, 1});
    std::vector<fs::path> named;
    for (auto& chunks : sieges(folder)) {
      pages.setAside(chunks);
      for (const fs::path& page : pages.add(chunks)) named.push_back(page);
    }
    for (const fs::path& page : pages.writePages()) named.push_back(page);
    if (setAsideBytes == 1) {
      // Written after each siege it had a block in: named with each.
      EXPECT_GT(named.size(), 1u);
      for (const fs::path& page : named) EXPECT_EQ(page, folder / "p2.html");
    } else {
      EXPECT_EQ(named, std::vector<fs::path>{folder / "p2.html"});
    }
    for (const char* page : {"p0.html", "p1.html", "p3.html", "p4.html"}) {
      EXPECT_TRUE(fs::is_regular_file(folder / page)) << page;
    }
  }
}

}  // namespace
}  // namespace obleg::analyzer
