/*
 * Turns the thread-count setting into a count from 1 to 256; a setting that is unset or not a
 * whole number from 1 up gives the core count instead.
 */
#include "analyzer/run/thread_count.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace obleg::analyzer {

namespace {
constexpr int kMaxThreads = 256;
}  // namespace

int analysisThreadCount(const char* setting, unsigned cores) {
  if (setting != nullptr) {
    const char* end = setting + std::strlen(setting);
    int value = 0;
    const auto [ptr, error] = std::from_chars(setting, end, value);
    // The parse must take the whole non-empty string without overflow, so "4x", " 4" and
    // "99999999999" fall through to the core count, and "0" and "-2" fail the value test.
    if (error == std::errc() && ptr == end && ptr != setting && value >= 1) {
      return std::min(value, kMaxThreads);
    }
  }
  // With no known cores (0), one thread is used.
  return static_cast<int>(std::clamp<unsigned>(cores, 1, kMaxThreads));
}

}  // namespace obleg::analyzer
