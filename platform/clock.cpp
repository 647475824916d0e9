/*
 * Gives a steady-clock reading in seconds for timing, and the local date as MM-DD-YYYY text, read
 * through the platform's reentrant localtime variant.
 */
#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace obleg::platform {

double secondsNow() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double>(now).count();
}

std::string todayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // struct tm counts years from 1900 and months from 0, so both are shifted before formatting.
  return monthDayYearText(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string monthDayYearText(int year, int month, int day) {
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%02d-%02d-%04d", month, day, year);
  return std::string(text, static_cast<size_t>(n));
}

}  // namespace obleg::platform
