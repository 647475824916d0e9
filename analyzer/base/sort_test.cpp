/*
 * Checks the fixed ranking sort: exact keys and companions for small inputs, including the order
 * equal keys end in, and sortedness with a consistent companion on large random inputs.
 */
#include "analyzer/base/sort.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace obleg::analyzer {
namespace {

// The companion starts as 0..n-1, so after sorting each entry names the original index of the key
// now at that place.
std::vector<int64_t> positions(size_t n) {
  std::vector<int64_t> companion(n);
  std::iota(companion.begin(), companion.end(), 0);
  return companion;
}

// Equal keys end in the order the exchanges leave them; rankings show it.
TEST(Sort, LeavesKeysAndCompanionInTheFixedOrder) {
  struct Case {
    std::vector<int64_t> keys;
    std::vector<int64_t> sorted;
    std::vector<int64_t> companion;
  };
  // For {3, 1, 2}, the first pivot is the key at index 1, and indices 0 and 1 are swapped. The
  // range 1..2 then pivots on index 2 (1.5 to even) and swaps again, leaving the companion {1, 2,
  // 0}.
  const Case cases[] = {
      {{}, {}, {}},
      {{7}, {7}, {0}},
      {{3, 1, 2}, {1, 2, 3}, {1, 2, 0}},
      {{5, 5, 5}, {5, 5, 5}, {2, 1, 0}},
      {{5, 5, 5, 5}, {5, 5, 5, 5}, {2, 3, 0, 1}},
      // The middle of 0..5 is 2 (2.5 to even), of 0..7 it is 4 (3.5 to even).
      {{1, 1, 1, 2, 1, 1}, {1, 1, 1, 1, 1, 2}, {4, 5, 2, 0, 1, 3}},
      {{1, 1, 1, 1, 2, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 2}, {7, 5, 6, 3, 0, 1, 2, 4}},
      {{2, 1, 2, 1, 2, 1, 1}, {1, 1, 1, 1, 2, 2, 2}, {3, 5, 6, 1, 0, 2, 4}},
  };
  for (const Case& c : cases) {
    std::vector<int64_t> keys = c.keys;
    std::vector<int64_t> companion = positions(keys.size());
    sortWithCompanion(keys, companion);
    EXPECT_EQ(keys, c.sorted);
    EXPECT_EQ(companion, c.companion);
  }
}

TEST(Sort, LargeInputsEndSortedWithTheCompanionFollowing) {
  std::mt19937 random(42);
  // Range 3 gives many duplicate keys and 1 << 30 almost none. The fixed seed draws the same keys
  // on every run.
  for (const int range : {3, 1000, 1 << 30}) {
    std::uniform_int_distribution<int64_t> draw(-range, range);
    std::vector<int64_t> original(5000);
    for (int64_t& key : original) key = draw(random);
    std::vector<int64_t> keys = original;
    std::vector<int64_t> companion = positions(keys.size());
    sortWithCompanion(keys, companion);
    ASSERT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    std::vector<int64_t> seen = companion;
    std::sort(seen.begin(), seen.end());
    ASSERT_EQ(seen, positions(keys.size()));
    // Each companion entry must point back to the original key now at that position.
    for (size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(original[companion[i]], keys[i]);
  }
}

TEST(Sort, SortRangeTouchesOnlyItsRange) {
  std::vector<int64_t> keys = {9, 3, 2, 1, 0};
  std::vector<int64_t> companion = positions(keys.size());
  // The pivot is the key at index 2, and a single swap of indices 1 and 3 sorts the range. Indices
  // 0 and 4 keep their keys and companions.
  sortRange(keys, companion, 1, 3);
  EXPECT_EQ(keys, (std::vector<int64_t>{9, 1, 2, 3, 0}));
  EXPECT_EQ(companion, (std::vector<int64_t>{0, 3, 2, 1, 4}));
}

}  // namespace
}  // namespace obleg::analyzer
