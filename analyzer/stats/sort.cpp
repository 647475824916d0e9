/*
 * Sorts keys in ascending order with a recursive partitioning quicksort. Every swap of keys is
 * repeated in companion, so each companion value stays paired with its key.
 */
#include "analyzer/stats/sort.h"

#include <cstddef>
#include <utility>

#include "analyzer/stats/arithmetic.h"

namespace obleg {

namespace {

void sortRange(std::vector<int64_t>& keys, std::vector<int64_t>& companion, int64_t lo,
               int64_t hi) {
  if (lo >= hi) return;
  int64_t i = lo;
  int64_t j = hi;
  // The middle position, halves to even; the pivot value is read once.
  const int64_t v = keys[static_cast<std::size_t>(roundHalfEvenDiv(lo + hi, 2))];
  do {
    while (keys[static_cast<std::size_t>(i)] < v && i < hi) ++i;
    while (keys[static_cast<std::size_t>(j)] > v && j > lo) --j;
    if (i <= j) {
      std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(j)]);
      std::swap(companion[static_cast<std::size_t>(i)], companion[static_cast<std::size_t>(j)]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) sortRange(keys, companion, lo, j);
  if (i < hi) sortRange(keys, companion, i, hi);
}

}  // namespace

void sortWithCompanion(std::vector<int64_t>& keys, std::vector<int64_t>& companion) {
  // An empty vector gives hi = -1, so sortRange returns at once.
  sortRange(keys, companion, 0, static_cast<int64_t>(keys.size()) - 1);
}

}  // namespace obleg
