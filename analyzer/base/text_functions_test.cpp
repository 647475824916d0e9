/*
 * Checks the text functions of the report parsers against fixed cases and against
 * std::string_view::find. findFrom is tested on its 1-based positions and its 0 result, then
 * against the standard search for every start in hand-made marker text and in random texts.
 * between, beforeParen and beforeDot are tested on report-like lines. The number readers are
 * tested for the blanks and signs they accept, halves rounding to even, and clamping to the 32-bit
 * range.
 */
#include "analyzer/base/text_functions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace obleg::analyzer {
namespace {

TEST(FindFrom, SearchesFromOneBasedStartAndYieldsZeroOutsideTheText) {
  // "bc" from 3 is found at 0-based index 4, which is reported as 5.
  EXPECT_EQ(findFrom("abcabc", "bc"), 2);
  EXPECT_EQ(findFrom("abcabc", "bc", 3), 5);
  // A start of 0 or below yields 0 here, where mid and from count such a start from the first
  // character.
  EXPECT_EQ(findFrom("abcabc", "bc", 0), 0);
  EXPECT_EQ(findFrom("abcabc", "bc", -4), 0);
  // "abcabc" has 6 characters, so 7 is past the end even though the pattern is one character long.
  EXPECT_EQ(findFrom("abcabc", "c", 7), 0);
  EXPECT_EQ(findFrom("abc", "x"), 0);
  EXPECT_EQ(findFrom("", "x"), 0);
}

// Every place of every pattern in marker-like text, against the standard
// library's search: first bytes that repeat, a second byte that does not,
// a pattern that ends the text or runs past it, the empty pattern.
TEST(FindFrom, FindsWhatTheStandardSearchFinds) {
  const std::string text = "<li class=a><b>Ala</b>, <b>Ola</b> <</<b<b>></li><<l";
  for (const std::string_view pattern :
       {"<", "<b", "<b>", "</b>", "<li class", "><b>", "</b>, ", "<<l", "<<lx", "l", "", "zz",
        ", <b>", "b>"}) {
    for (int64_t start = 1; start <= static_cast<int64_t>(text.size()); ++start) {
      // The expected value turns find's 0-based index (or npos) into the 1-based position (or 0)
      // that findFrom reports.
      const size_t at = std::string_view(text).find(pattern, static_cast<size_t>(start - 1));
      const int64_t expected = at == std::string_view::npos ? 0 : static_cast<int64_t>(at) + 1;
      EXPECT_EQ(findFrom(text, pattern, start), expected) << pattern << " from " << start;
    }
  }
}

// Longer texts over a few letters, so that patterns begin and end at every
// place of a 16-byte block and run into the end of the text.
TEST(FindFrom, FindsWhatTheStandardSearchFindsInLongTexts) {
  // The fixed seed makes a failing text and pattern the same on every run.
  std::mt19937 random(23);
  const std::string letters = "<lb/>a";
  for (int round = 0; round < 300; ++round) {
    std::string text(static_cast<size_t>(random() % 90), ' ');
    for (char& c : text) c = letters[random() % letters.size()];
    // Patterns of 2 to 6 bytes always take findText's memchr path, since shorter ones go straight
    // to the standard search.
    std::string pattern(static_cast<size_t>(2 + random() % 5), ' ');
    for (char& c : pattern) c = letters[random() % letters.size()];
    for (int64_t start = 1; start <= static_cast<int64_t>(text.size()); ++start) {
      const size_t at = std::string_view(text).find(pattern, static_cast<size_t>(start - 1));
      const int64_t expected = at == std::string_view::npos ? 0 : static_cast<int64_t>(at) + 1;
      // ASSERT stops at the first mismatch, so one bad case does not flood the output.
      ASSERT_EQ(findFrom(text, pattern, start), expected)
          << "'" << pattern << "' in '" << text << "' from " << start;
    }
  }
}

TEST(Between, CutsTheTextAfterTheMarkers) {
  struct Case {
    std::string text, first, second, end;
    int64_t max;
    std::string expected;
  };
  const std::string atk = "<li class=atkHit><b>Ares</b> atakuje <b>Miecz</b>, <b>Cyryl</b> zo";
  // Traced for "atkHit": "<li class" is found at 1, "=" at 10, and the 25-character window from 11
  // is cut before ">".
  const Case cases[] = {
      {atk, "<li class", "=", ">", 25, "atkHit"},
      {"<li class=" + std::string(30, 'k') + "><b>A</b>", "<li class", "=", ">", 25,
       std::string(25, 'k')},
      {atk, "<li class", "><b>", "</b>", 25, "Ares"},
      // The second marker may begin on the last character of the first.
      {atk, "</b>,", ", <b>", "</b>", 25, "Cyryl"},
      {atk, "</b>", " <b>", "</b>,", 75, "Miecz"},
      // The window is cut at its maximum length before the end marker is sought.
      {"Poziom: <b>25</b>", "Poziom: ", "<b>", "</b>", 5, "25</b"},
      {"Poziom: <b>1234567</b>", "Poziom: ", "<b>", "</b>", 5, "12345"},
      {"Poziom: <b>123</b>", "Poziom: ", "<b>", "</b>", 7, "123"},
      {"RASA: <b>SSAK", "RASA: ", "<b>", "</b>", 25, "SSAK"},
      {"x: <b></b>", ": ", "<b>", "</b>", 20, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(between(c.text, c.first, c.second, c.end, c.max), c.expected)
        << c.text << " / " << c.first << " / " << c.second;
  }
}

// beforeParen needs the blank before the parenthesis, so "Ar(es)" stays whole. beforeDot cuts at
// the first dot of several.
TEST(BeforeParenAndDot, KeepTheTextBeforeTheirMarker) {
  EXPECT_EQ(beforeParen("Ares (Wilki)"), "Ares");
  EXPECT_EQ(beforeParen("Ares"), "Ares");
  EXPECT_EQ(beforeParen("Ar(es)"), "Ar(es)");
  EXPECT_EQ(beforeParen(" (x)"), "");
  EXPECT_EQ(beforeDot("123.htm"), "123");
  EXPECT_EQ(beforeDot("123.backup.htm"), "123");
  EXPECT_EQ(beforeDot("abc"), "abc");
}

TEST(ReadNumber, FollowsTheSingleNumberRule) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    std::string text;
    int64_t rounded;
  };
  // "\n5" gives 0 because only space and tab are skipped. "0x1F" gives 0. "2.5" and "-2.5" give 2
  // and -2 because halves round to even. "99999999999" takes the integer path and is clamped.
  // "1e999999" overflows strtod and is clamped as well.
  const Case cases[] = {
      {"42", 42},           {" \t42abc", 42},     {"-3</td", -3},    {"+7", 7},
      {".", 0},             {"+", 0},             {"-", 0},          {"abc", 0},
      {"", 0},              {"\n5", 0},           {"1e", 1},         {"1e+", 1},
      {"1e2", 100},         {"1.5e1x", 15},       {"2.5", 2},        {"3.5", 4},
      {"-2.5", -2},         {".5", 0},            {"5.", 5},         {"0x1F", 0},
      {"1e99", kMax},       {"-1e99", kMin},      {"99999999999", kMax},
      {"-99999999999", kMin}, {"2147483647", kMax}, {"1e999999", kMax},
  };
  // The quotes make blank and empty texts visible in a failure message.
  for (const Case& c : cases) EXPECT_EQ(readInt(c.text), c.rounded) << '"' << c.text << '"';
  EXPECT_DOUBLE_EQ(readNumber("12.25/3"), 12.25);
  // Leading zeros add nothing to the value, and the sign is taken from the first character after
  // the blanks.
  EXPECT_DOUBLE_EQ(readNumber("-0012</td>"), -12.0);
  // Fifteen digits is the longest text that the integer path handles.
  EXPECT_DOUBLE_EQ(readNumber("123456789012345"), 123456789012345.0);
  // Twenty digits skips the integer path and goes through strtod.
  EXPECT_DOUBLE_EQ(readNumber("12345678901234567890"), 12345678901234567890.0);
  EXPECT_EQ(readIntDown("2.7"), 2);
  // floor turns -2.5 into -3, where readInt gives -2.
  EXPECT_EQ(readIntDown("-2.5"), -3);
  EXPECT_EQ(readIntDown("1e99"), kMax);
}

}  // namespace
}  // namespace obleg::analyzer
