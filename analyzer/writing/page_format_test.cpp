#include "analyzer/writing/page_format.h"

#include <gtest/gtest.h>

#include "analyzer/base/arithmetic.h"

namespace obleg::analyzer {
namespace {

TEST(PageFormat, NumbersAsPagesWriteThem) {
  EXPECT_EQ(intText(12), "12");
  EXPECT_EQ(intText(-305), "-305");
  EXPECT_EQ(intText(int64_t{9000000000}), "9000000000");
  EXPECT_EQ(realText(12.0), "12");
  EXPECT_EQ(realText(2.0 / 3.0), "0.6666666666666666");
  EXPECT_EQ(realText(0.1 + 0.2), "0.3");  // 17 digits would show 0.30000000000000004
  EXPECT_EQ(realText(-2.5), "-2.5");
  EXPECT_EQ(percentText(38), "38%");
  // Averages round down, accuracies to nearest with halves to even.
  EXPECT_EQ(intText(floorDiv(7, 2)), "3");
  EXPECT_EQ(percentText(roundHalfEvenDiv(1 * 100, 8)), "12%");
  EXPECT_EQ(percentText(roundHalfEvenDiv(3 * 100, 8)), "38%");
}

TEST(PageFormat, RowsJoinCellsAndMarkPercentages) {
  struct Case {
    std::string row;
    std::string_view expected;
  };
  std::string appended = "before\r\n";
  Row(appended).cell(3).percent(100).finish();
  // Text cells come out in the output encoding: the analyzer's Windows-1250
  // letters and held text alike (B9 and A5 as the pages have always shown them).
  std::string recoded;
  Row(recoded).cell("bia\xB3" "a 2h \x9C\x8C\x9F\x8F\xB9\xA5").text("\xB9<\xA5>&#937;&#38;").finish();
  const Case cases[] = {
      {[] { std::string r; Row(r).cell("Gracz").percent(50).cell(int64_t{7}).finish(); return r; }(),
       "<tr><td>Gracz</td><td>50%</td><td>7</td></tr>"},
      {appended, "before\r\n<tr><td>3</td><td>100%</td></tr>"},
      {[] { std::string r; Row(r).cell("").finish(); return r; }(), "<tr><td></td></tr>"},
      {recoded,
       "<tr><td>bia\xB3" "a 2h \xB6\xA6\xBC\xAC\xB1\xA1</td>"
       "<td>\xB1&lt;\xA1&gt;&#937;&amp;</td></tr>"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.row, c.expected);
}

}  // namespace
}  // namespace obleg::analyzer
