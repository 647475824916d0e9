/*
 * Checks floorDiv and roundHalfEvenDiv against one table. Each row gives the expected rounded-down
 * and nearest quotients, including negative numerators and a zero divisor.
 */
#include "analyzer/base/arithmetic.h"

#include <gtest/gtest.h>

namespace obleg::analyzer {
namespace {

TEST(Arithmetic, QuotientsRoundAsStatisticsNeed) {
  struct Case {
    int64_t n, d, down, nearest;
  };
  // In the row 2/3 the quotient rounds down to 0, but nearest gives 1, because twice the
  // remainder, 4, exceeds the divisor 3.
  const Case cases[] = {
      {7, 2, 3, 4},      // 3.5: down 3, halves to even 4
      {100, 8, 12, 12},  // 12.5 -> 12
      {300, 8, 37, 38},  // 37.5 -> 38
      {29 * 100, 50, 58, 58},
      {-7, 2, -4, -4},  // -3.5: down -4, even -4
      {-5, 2, -3, -2},  // -2.5: even -2
      {5, 0, 0, 0},     // no divisor
      {2, 3, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(floorDiv(c.n, c.d), c.down) << c.n << "/" << c.d;
    EXPECT_EQ(roundHalfEvenDiv(c.n, c.d), c.nearest) << c.n << "/" << c.d;
  }
}

}  // namespace
}  // namespace obleg::analyzer
