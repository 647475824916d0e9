/*
 * Turns version text into floats: leadingNumber hands the scan to the replay scanner, readVersion
 * parses that number with std::from_chars and maps a float overflow to 0 or the largest float, and
 * currentVersion replaces exactly 0 with 1.
 */
#include "updater/version_number.h"

#include <charconv>
#include <limits>
#include <string>

#include "replay/number_scan.h"

namespace obleg::updater {

std::string_view leadingNumber(std::string_view text) { return replay::leadingNumber(text); }

float readVersion(std::string_view text) {
  std::string_view number = leadingNumber(text);
  if (number.empty()) return 0.0f;
  bool negative = false;
  // std::from_chars accepts a leading '-' but not '+', so the sign is removed here and applied at
  // the end.
  if (number.front() == '+' || number.front() == '-') {
    negative = number.front() == '-';
    number.remove_prefix(1);
  }
  float value = 0.0f;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  // For example, "1e99" becomes the largest float and "1e-99" becomes 0.
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond a float: a negative exponent is as good as 0, a positive one the largest value.
    const size_t exponent = number.find_first_of("eE");
    const bool tiny = exponent != std::string_view::npos && number[exponent + 1] == '-';
    value = tiny ? 0.0f : std::numeric_limits<float>::max();
  } else if (result.ec != std::errc()) {
    return 0.0f;
  }
  return negative ? -value : value;
}

float currentVersion(std::string_view argument) {
  const float version = readVersion(argument);
  // Only exactly 0 is replaced, so "-1" stays -1.
  return version == 0.0f ? 1.0f : version;
}

std::string_view firstLine(std::string_view text) {
  const size_t end = text.find_first_of("\r\n");
  return end == std::string_view::npos ? text : text.substr(0, end);
}

}  // namespace obleg::updater
