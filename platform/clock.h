// The analyzer's clock: a seconds timer for the run time and the local date
// written on the summary page.
#pragma once

#include <string>

namespace obleg::platform {

// Seconds from an arbitrary fixed point; only differences mean anything.
double secondsNow();
// Today's local date as MM-DD-YYYY.
std::string todayText();
// A date as MM-DD-YYYY: two-digit month and day, four-digit year.
std::string monthDayYearText(int year, int month, int day);

}  // namespace obleg::platform
