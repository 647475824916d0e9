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
  EXPECT_EQ(Row().cell("Gracz").percent(50).cell(int64_t{7}).finish(),
            "<tr><td>Gracz</td><td>50%</td><td>7</td></tr>");
  EXPECT_EQ(Row().cell(3).percent(100).finish(), "<tr><td>3</td><td>100%</td></tr>");
  EXPECT_EQ(Row().cell("").finish(), "<tr><td></td></tr>");
}

}  // namespace
}  // namespace obleg::analyzer
