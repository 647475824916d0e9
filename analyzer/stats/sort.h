// The ranking sort: ascending keys, with a companion array carried through
// every exchange. It is not stable; the order of equal keys follows from the
// exact exchange steps and shows in the rankings.
#pragma once

#include <cstdint>
#include <vector>

namespace obleg {

// Sorts the whole of `keys` ascending; `companion` (at least as long) follows
// every exchange.
void sortWithCompanion(std::vector<int64_t>& keys, std::vector<int64_t>& companion);

}  // namespace obleg
