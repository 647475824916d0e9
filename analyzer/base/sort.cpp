#include "analyzer/base/sort.h"

#include <utility>

#include "analyzer/base/arithmetic.h"

namespace obleg::analyzer {

void sortRange(std::vector<int64_t>& keys, std::vector<int64_t>& companion, int64_t lo,
               int64_t hi) {
  // The two parts of a partition never overlap, so the order in which they are
  // sorted changes nothing; a work list instead of recursion keeps a long
  // unlucky run from exhausting the stack.
  std::vector<std::pair<int64_t, int64_t>> pending{{lo, hi}};
  while (!pending.empty()) {
    const auto [first, last] = pending.back();
    pending.pop_back();
    if (first >= last) continue;
    int64_t i = first;
    int64_t j = last;
    const int64_t pivot = keys[roundHalfEvenDiv(first + last, 2)];
    do {
      while (keys[i] < pivot && i < last) ++i;
      while (keys[j] > pivot && j > first) --j;
      if (i <= j) {
        std::swap(keys[i], keys[j]);
        std::swap(companion[i], companion[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (i < last) pending.emplace_back(i, last);
    if (first < j) pending.emplace_back(first, j);
  }
}

void sortWithCompanion(std::vector<int64_t>& keys, std::vector<int64_t>& companion) {
  sortRange(keys, companion, 0, static_cast<int64_t>(keys.size()) - 1);
}

}  // namespace obleg::analyzer
