// A scratch file gives back what was appended to it, from any offset and on
// several threads at once, and leaves nothing behind in its folder.
#include "platform/spool_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

namespace obleg::platform {
namespace {

namespace fs = std::filesystem;

bool isEmptyFolder(const fs::path& folder) { return fs::is_empty(folder); }

TEST(SpoolFile, GivesBackEveryPieceFromItsOffsetAndLeavesNothingBehind) {
  TempFolder folder;
  {
    SpoolFile spool;
    ASSERT_TRUE(spool.create(folder.path()));
    // Pieces of many sizes, an empty one among them, in several appends.
    std::vector<std::string> pieces;
    std::vector<std::uint64_t> offsets;
    for (int append = 0; append < 20; ++append) {
      std::vector<std::string> these;
      for (int p = 0; p < 5; ++p) {
        const size_t size = static_cast<size_t>((append * 7919 + p * 104729) % 70000);
        these.push_back(std::string(size, static_cast<char>('a' + (append + p) % 26)) + "|" +
                        std::to_string(append) + "/" + std::to_string(p));
      }
      these[2].clear();
      std::uint64_t offset = 0;
      ASSERT_TRUE(spool.append({these.begin(), these.end()}, offset));
      for (const std::string& piece : these) {
        offsets.push_back(offset);
        offset += piece.size();
        pieces.push_back(piece);
      }
    }
    std::vector<std::jthread> readers;
    std::vector<char> same(4, 0);
    for (size_t t = 0; t < 4; ++t) {
      readers.emplace_back([&, t] {
        bool all = true;
        for (size_t i = t; i < pieces.size(); i += 4) {
          std::string back(pieces[i].size(), '\0');
          all = spool.read(offsets[i], back.size(), back.data()) && back == pieces[i] && all;
        }
        same[t] = all;
      });
    }
    readers.clear();
    EXPECT_EQ(same, std::vector<char>(4, 1));
    // Reading past the end fails.
    char byte = 0;
    EXPECT_FALSE(spool.read(offsets.back() + pieces.back().size(), 1, &byte));
#ifndef _WIN32
    // Unnamed on Linux: nothing shows in the folder even while it is open.
    EXPECT_TRUE(isEmptyFolder(folder.path()));
#endif
  }
  EXPECT_TRUE(isEmptyFolder(folder.path()));
}

// The fighter pages are written from a file while a reading thread still
// appends to it: what earlier appends wrote reads back unchanged meanwhile.
TEST(SpoolFile, ReadsWhatEarlierAppendsWroteWhileAnotherThreadAppends) {
  TempFolder folder;
  SpoolFile spool;
  ASSERT_TRUE(spool.create(folder.path()));
  const std::string first(100000, 'f');
  std::uint64_t firstOffset = 1;
  ASSERT_TRUE(spool.append({first}, firstOffset));
  EXPECT_EQ(firstOffset, 0u);
  std::vector<std::uint64_t> laterOffsets(200);
  bool appended = true;
  {
    std::jthread appender([&] {
      const std::string later(5000, 'l');
      for (std::uint64_t& offset : laterOffsets) appended = spool.append({later}, offset) && appended;
    });
    for (int round = 0; round < 50; ++round) {
      std::string back(first.size(), '\0');
      ASSERT_TRUE(spool.read(0, back.size(), back.data()));
      ASSERT_EQ(back, first);
    }
  }
  EXPECT_TRUE(appended);
  // The later appends followed one another after the first.
  for (size_t i = 0; i < laterOffsets.size(); ++i) {
    EXPECT_EQ(laterOffsets[i], first.size() + i * 5000) << i;
  }
}

TEST(SpoolFile, CannotBeMadeInAMissingFolder) {
  TempFolder folder;
  SpoolFile spool;
  EXPECT_FALSE(spool.create(folder.path() / "missing"));
  EXPECT_FALSE(spool.isOpen());
  std::uint64_t offset = 0;
  EXPECT_FALSE(spool.append({"bytes"}, offset));
}

}  // namespace
}  // namespace obleg::platform
