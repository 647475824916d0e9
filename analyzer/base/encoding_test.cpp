#include "analyzer/base/encoding.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

TEST(Utf8PolishToIso, ConvertsOnlyTheEighteenLetterPairs) {
  struct Case {
    const char* what;
    std::string source;
    std::string expected;
  };
  const Case cases[] = {
      {"zażółć: 10 bytes become 6", "za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87",
       bytes({'z', 'a', 0xBF, 0xF3, 0xB3, 0xE6})},
      {"all 18 letters",
       "\xC4\x84\xC4\x85\xC4\x86\xC4\x87\xC4\x98\xC4\x99\xC5\x81\xC5\x82\xC5\x83\xC5\x84"
       "\xC3\x93\xC3\xB3\xC5\x9A\xC5\x9B\xC5\xB9\xC5\xBA\xC5\xBB\xC5\xBC",
       bytes({0xA1, 0xB1, 0xC6, 0xE6, 0xCA, 0xEA, 0xA3, 0xB3, 0xD1, 0xF1, 0xD3, 0xF3,
              0xA6, 0xB6, 0xAC, 0xBC, 0xAF, 0xBF})},
      {"dash, no-break space and foreign letters pass through",
       "a\xE2\x80\x94" "b\xC2\xA0" "c\xC3\xA9\xC3\xBC\xD0\x96",
       "a\xE2\x80\x94" "b\xC2\xA0" "c\xC3\xA9\xC3\xBC\xD0\x96"},
      {"a byte above A4 at the end stays", "ok\xC5", "ok\xC5"},
      {"ISO text: the accidental pair C3 B3 becomes F3", bytes({'x', 0xC3, 0xB3, 0xB1, 0xB6}),
       bytes({'x', 0xF3, 0xB1, 0xB6})},
      {"Windows-1250 letters stay", bytes({0xB9, 0x9C, 0x9F, 0xA5, 0x8C, 0x8F}),
       bytes({0xB9, 0x9C, 0x9F, 0xA5, 0x8C, 0x8F})},
      {"an unknown pair's second byte may start a pair", bytes({0xC5, 0xC5, 0x82}),
       bytes({0xC5, 0xB3})},
      {"letters between ASCII runs longer than eight bytes",
       "\xC5\x81" "abcdefghijklmnopq\xC4\x85" "0123456789\xC5\x82",
       "\xA3" "abcdefghijklmnopq\xB1" "0123456789\xB3"},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8PolishToIso(c.source), c.expected) << c.what;
}

TEST(Utf8PolishToIso, FileCopyLeavesTheSourceAndTruncatesTheTarget) {
  TempFolder folder;
  const auto source = folder.write("1.htm", "\xC5\x81\xC3\xB3" "dka");
  const auto target = folder.write("iso_1.htm", "an older, longer working copy");
  platform::DiskOutputFiles files;
  ASSERT_TRUE(copyUtf8AsIso(files, source, target));
  EXPECT_EQ(TempFolder::read(target), bytes({0xA3, 0xF3, 'd', 'k', 'a'}));
  EXPECT_EQ(TempFolder::read(source), "\xC5\x81\xC3\xB3" "dka");

  ASSERT_TRUE(copyUtf8AsIso(files, folder.path() / "missing.htm", target));  // counts as empty
  EXPECT_EQ(TempFolder::read(target), "");
}

TEST(RecodeCp1250InPlace, RewritesTheSixLettersOnlyAndIsIdempotent) {
  TempFolder folder;
  // The six Windows-1250 letters, ISO Ľ (A5) and š (B9) which share their
  // bytes, then Windows-1250-only characters and ISO letters that must stay.
  const std::string original = bytes({0x8C, 0x8F, 0x9C, 0x9F, 0xA5, 0xB9, 'a', 0x8A, 0x9A, 0x8D,
                                      0x9D, 0x8E, 0x9E, 0x84, 0x93, 0x96, 0xA1, 0xB1, 0xA6, 0xB6});
  const std::string expected = bytes({0xA6, 0xAC, 0xB6, 0xBC, 0xA1, 0xB1, 'a', 0x8A, 0x9A, 0x8D,
                                      0x9D, 0x8E, 0x9E, 0x84, 0x93, 0x96, 0xA1, 0xB1, 0xA6, 0xB6});
  const auto page = folder.write("page.html", original);
  recodeCp1250InPlace(page);
  EXPECT_EQ(TempFolder::read(page), expected);
  recodeCp1250InPlace(page);
  EXPECT_EQ(TempFolder::read(page), expected);

  recodeCp1250InPlace(folder.path() / "missing.html");  // nothing to do, nothing created
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing.html"));
}

TEST(RecodeCp1250InPlace, MapChangesExactlySixBytes) {
  const platform::ByteMap& map = cp1250ToIsoMap();
  int changed = 0;
  for (int b = 0; b < 256; ++b) changed += map[b] != b;
  EXPECT_EQ(changed, 6);
}

}  // namespace
}  // namespace obleg::analyzer
