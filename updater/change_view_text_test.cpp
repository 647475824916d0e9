#include "updater/change_view_text.h"

#include <gtest/gtest.h>

namespace obleg::updater {
namespace {

using Lines = std::vector<std::string>;

TEST(ChangeViewText, WhatTheServerSentBecomesShowableUtf8) {
  struct Case {
    const char* name;
    Lines lines;
    std::string shown;
  };
  const Case cases[] = {
      {"UTF-8 stays", {"Nowa tabela klanów", "Żółć"}, "Nowa tabela klanów\nŻółć"},
      // "Poprawki w odtwarzaczu: ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ" saved by a Windows editor.
      {"Windows-1250 is read as such",
       {"Poprawki: \xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF \xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"},
       "Poprawki: ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ"},
      {"a byte the code page lacks", {"a\x81" "b"}, "a\xEF\xBF\xBD" "b"},
      // A NUL no longer ends the text: it shows as a mark and the rest follows.
      {"NUL and other control bytes", {std::string("przed\0po", 8), "x\x1B" "y\tz"},
       "przed\xEF\xBF\xBDpo\nx\xEF\xBF\xBDy\tz"},
      {"empty lines stay", {"a", "", "b"}, "a\n\nb"},
      {"nothing", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(changeViewText(c.lines), c.shown) << c.name;
}

TEST(ChangeViewText, AVeryLongLineIsCutIntoPiecesNeverInsideALetter) {
  // 600 KB on one line, of two-byte letters after one odd byte, so that a cut
  // at a fixed byte count would split a letter.
  std::string line = "x";
  for (int i = 0; i < 300 * 1024; ++i) line += "ł";
  const std::string shown = changeViewText({line, "koniec"});
  EXPECT_TRUE(isUtf8(shown));
  size_t pieces = 0, longest = 0, start = 0, letters = 0;
  for (size_t end; (end = shown.find('\n', start)) != std::string::npos; start = end + 1) {
    ++pieces;
    longest = std::max(longest, end - start);
  }
  EXPECT_EQ(shown.substr(start), "koniec");
  EXPECT_LE(longest, kLongestShownLine);
  EXPECT_GE(pieces, line.size() / kLongestShownLine);
  // Nothing lost: every letter is still there.
  for (size_t at = 0; (at = shown.find("ł", at)) != std::string::npos; at += 2) ++letters;
  EXPECT_EQ(letters, 300u * 1024u);
}

TEST(ChangeViewText, Utf8CheckRejectsMalformedSequences) {
  for (const char* bad : {"\xC3", "\xC3(", "\xE0\x80\x80", "\xED\xA0\x80", "\xF5\x80\x80\x80",
                          "\xC0\xAF", "\xFF"}) {
    EXPECT_FALSE(isUtf8(bad)) << bad;
  }
  for (const char* good : {"", "abc", "ą", "€", "\xF0\x9F\x98\x80"}) EXPECT_TRUE(isUtf8(good));
}

}  // namespace
}  // namespace obleg::updater
