/*
 * Checks zero padding on two fixed dates, and that today's date, whatever it is, has the
 * ten-character MM-DD-YYYY shape.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace obleg::platform {
namespace {

TEST(Clock, DateIsMonthDayYearWithLeadingZeros) {
  EXPECT_EQ(monthDayYearText(2024, 3, 7), "03-07-2024");
  EXPECT_EQ(monthDayYearText(1999, 12, 31), "12-31-1999");
  const std::string today = todayText();
  ASSERT_EQ(today.size(), 10u);
  EXPECT_EQ(today[2], '-');
  EXPECT_EQ(today[5], '-');
}

}  // namespace
}  // namespace obleg::platform
