// Completes the per-siege statistics once the result table has been read:
// each participant's weapon kind and accuracies, the sides' weapon and race
// groups, the run-wide weapon-kind groups and the count of sieges fought
// between members of one clan. Writing the tables only reads these values.
#pragma once

#include <cstdint>

#include "analyzer/stats/records.h"

namespace obleg {

void computeSiegeStatistics(AnalysisRun& run);

// Dodges as a whole percentage of the attacks aimed at the fighter, rounded
// down; 0 when nobody attacked it.
int64_t dodgePercent(const Fighter& fighter);

}  // namespace obleg
