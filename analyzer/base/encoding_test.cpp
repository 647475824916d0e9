/*
 * Tests the ISO-8859-2 conversions in three ways. utf8PolishToIso runs over a table of UTF-8
 * pages, single-byte pages and edge bytes. copyUtf8AsIso runs through real files in a temporary
 * folder. recodeCp1250InPlace is checked together with the map it applies.
 */
#include "analyzer/base/encoding.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

// Turns a list of byte values into a string, each value narrowed to a char, so cases can spell
// high bytes without hex escapes running into the letters after them.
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
  // Each case goes through utf8PolishToIso whole. In the lone-E9 row the first byte that forms no
  // letter pair is E9, and the rest is not UTF-8, so the text is single-byte: E2 stays, and 80 and
  // 94 become the Windows-1250 references 8364 and 8221. In the Windows-1250 rows, A5 and B9 stay
  // because cp1250ToIsoMap is applied here only to bytes 80-9F. In the overlong and surrogate
  // rows, invalid UTF-8 makes the text single-byte, so C0 80 gives C0 then &#8364;.
  const Case cases[] = {
      {"zażółć: 10 bytes become 6", "za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87",
       bytes({'z', 'a', 0xBF, 0xF3, 0xB3, 0xE6})},
      {"all 18 letters",
       "\xC4\x84\xC4\x85\xC4\x86\xC4\x87\xC4\x98\xC4\x99\xC5\x81\xC5\x82\xC5\x83\xC5\x84"
       "\xC3\x93\xC3\xB3\xC5\x9A\xC5\x9B\xC5\xB9\xC5\xBA\xC5\xBB\xC5\xBC",
       bytes({0xA1, 0xB1, 0xC6, 0xE6, 0xCA, 0xEA, 0xA3, 0xB3, 0xD1, 0xF1, 0xD3, 0xF3,
              0xA6, 0xB6, 0xAC, 0xBC, 0xAF, 0xBF})},
      {"UTF-8 text: other characters ISO-8859-2 has become its bytes, the rest references",
       "a\xE2\x80\x94" "b\xC2\xA0" "c\xC3\xA9\xC3\xBC\xD0\x96\xC5\x82\xF0\x9F\x98\x80",
       "a&#8212;b\xA0" "c\xE9\xFC&#1046;\xB3&#128512;"},
      {"UTF-8 after Polish letters and long ASCII runs", "\xC5\x81" "abcdefghij\xCE\xA9" "x",
       "\xA3" "abcdefghij&#937;x"},
      {"not UTF-8 (a lone E9): pairs change, bytes 80-9F are read as Windows-1250",
       "\xC5\x82\xE9t\xE2\x80\x94", "\xB3\xE9t\xE2&#8364;&#8221;"},
      {"Ľ and š stay references: the pages read A5 and B9 as Ą and ą", "\xC4\xBD\xC5\xA1",
       "&#317;&#353;"},
      {"overlong", "\xC0\x80\xC5\x82", "\xC0&#8364;\xB3"},
      {"surrogate", "\xED\xA0\x80\xC5\x82", "\xED\xA0&#8364;\xB3"},
      {"a byte above A4 at the end stays", "ok\xC5", "ok\xC5"},
      {"ISO text: the accidental pair C3 B3 becomes F3", bytes({'x', 0xC3, 0xB3, 0xB1, 0xB6}),
       bytes({'x', 0xF3, 0xB1, 0xB6})},
      {"Windows-1250 text: A5 and B9 stay, its letters 80-9F become ISO-8859-2 letters",
       bytes({0xB9, 0x9C, 0x9F, 0xA5, 0x8C, 0x8F}), bytes({0xB9, 0xB6, 0xBC, 0xA5, 0xA6, 0xAC})},
      {"Windows-1250 text: its other characters 80-9F become references",
       bytes({0xB3, 'a', 0x96, 'b', 0x84, 0x9C, 0x81}),
       std::string("\xB3" "a&#8211;b&#8222;\xB6&#65533;")},
      {"an unknown pair's second byte may start a pair", bytes({0xC5, 0xC5, 0x82}),
       bytes({0xC5, 0xB3})},
      {"letters between ASCII runs longer than eight bytes",
       "\xC5\x81" "abcdefghijklmnopq\xC4\x85" "0123456789\xC5\x82",
       "\xA3" "abcdefghijklmnopq\xB1" "0123456789\xB3"},
  };
  // The case text is printed on failure, so a broken row names itself.
  for (const Case& c : cases) EXPECT_EQ(utf8PolishToIso(c.source), c.expected) << c.what;
}

TEST(Utf8PolishToIso, FileCopyLeavesTheSourceAndTruncatesTheTarget) {
  TempFolder folder;
  const auto source = folder.write("1.htm", "\xC5\x81\xC3\xB3" "dka");
  // The target starts longer than the converted text, so a leftover tail would show that the
  // target was not truncated.
  const auto target = folder.write("iso_1.htm", "an older, longer working copy");
  platform::DiskOutputFiles files;
  ASSERT_TRUE(copyUtf8AsIso(files, source, target));
  EXPECT_EQ(TempFolder::read(target), bytes({0xA3, 0xF3, 'd', 'k', 'a'}));
  EXPECT_EQ(TempFolder::read(source), "\xC5\x81\xC3\xB3" "dka");

  // readWholeFile yields nothing here and value_or turns that into an empty string, so the write
  // still succeeds and leaves the target empty.
  ASSERT_TRUE(copyUtf8AsIso(files, folder.path() / "missing.htm", target));  // counts as empty
  EXPECT_EQ(TempFolder::read(target), "");
}

TEST(RecodeCp1250InPlace, RewritesTheSixLettersOnlyAndIsIdempotent) {
  TempFolder folder;
  // The six Windows-1250 letters, ISO Ľ (A5) and š (B9) which share their
  // bytes, then Windows-1250-only characters and ISO letters that must stay.
  const std::string original = bytes({0x8C, 0x8F, 0x9C, 0x9F, 0xA5, 0xB9, 'a', 0x8A, 0x9A, 0x8D,
                                      0x9D, 0x8E, 0x9E, 0x84, 0x93, 0x96, 0xA1, 0xB1, 0xA6, 0xB6});
  // Only the six map bytes change. Windows-1250-only characters such as 8A and 9E keep their
  // bytes, and A1, B1, A6 and B6 already map to themselves.
  const std::string expected = bytes({0xA6, 0xAC, 0xB6, 0xBC, 0xA1, 0xB1, 'a', 0x8A, 0x9A, 0x8D,
                                      0x9D, 0x8E, 0x9E, 0x84, 0x93, 0x96, 0xA1, 0xB1, 0xA6, 0xB6});
  const auto page = folder.write("page.html", original);
  recodeCp1250InPlace(page);
  EXPECT_EQ(TempFolder::read(page), expected);
  // The first pass left only bytes that map to themselves, so this pass finds no change and
  // returns before writing.
  recodeCp1250InPlace(page);
  EXPECT_EQ(TempFolder::read(page), expected);

  // A std::fstream opened with in and out fails when the file is missing, so the function returns
  // at once and creates nothing.
  recodeCp1250InPlace(folder.path() / "missing.html");  // nothing to do, nothing created
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing.html"));
}

// Counts the bytes whose map entry differs from the byte itself; the map changes 8C, 8F, 9C, 9F,
// A5 and B9.
TEST(RecodeCp1250InPlace, MapChangesExactlySixBytes) {
  const platform::ByteMap& map = cp1250ToIsoMap();
  int changed = 0;
  for (int b = 0; b < 256; ++b) changed += map[b] != b;
  EXPECT_EQ(changed, 6);
}

}  // namespace
}  // namespace obleg::analyzer
