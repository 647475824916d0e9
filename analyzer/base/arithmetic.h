// Exact integer quotients used by every statistic: averages and percentages
// rounded down, accuracies rounded to nearest with halves to even. A quotient
// whose divisor is 0 is 0.
#pragma once

#include <cstdint>

namespace obleg::analyzer {

// floor(numerator / divisor); 0 when divisor is 0.
inline int64_t floorDiv(int64_t numerator, int64_t divisor) {
  if (divisor == 0) return 0;
  int64_t q = numerator / divisor;
  if ((numerator % divisor != 0) && ((numerator < 0) != (divisor < 0))) --q;
  return q;
}

// numerator / divisor rounded to nearest, halves to even; 0 when divisor is 0.
inline int64_t roundHalfEvenDiv(int64_t numerator, int64_t divisor) {
  if (divisor == 0) return 0;
  if (divisor < 0) numerator = -numerator, divisor = -divisor;
  const int64_t q = floorDiv(numerator, divisor);
  const int64_t twiceRemainder = 2 * (numerator - q * divisor);
  if (twiceRemainder > divisor || (twiceRemainder == divisor && (q % 2 != 0))) return q + 1;
  return q;
}

}  // namespace obleg::analyzer
