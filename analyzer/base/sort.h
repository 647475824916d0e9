// The one ranking routine: sorts integer keys ascending and carries a
// companion array through every exchange. It is not stable, and the order in
// which it leaves equal keys shows in the rankings, so its steps are fixed:
// a Hoare-style partition around the middle element, halves rounded to even.
#pragma once

#include <cstdint>
#include <vector>

namespace obleg::analyzer {

// Sorts the whole index range 0..size-1 of `keys`; `companion` must be at
// least as long and is exchanged alongside.
void sortWithCompanion(std::vector<int64_t>& keys, std::vector<int64_t>& companion);
// Sorts the index range lo..hi inclusive.
void sortRange(std::vector<int64_t>& keys, std::vector<int64_t>& companion, int64_t lo, int64_t hi);

}  // namespace obleg::analyzer
