// Completes the per-siege statistics once the result table has been read:
// each participant's weapon kind and accuracies and the sides' weapon and race
// groups. Writing the tables only reads these values.
#pragma once

#include <cstdint>

#include "analyzer/base/records.h"

namespace obleg::analyzer {

void computeSiegeStatistics(SiegeReport& siege);
// Adds the accepted siege run.siege (its statistics computed) to the run-wide
// weapon-kind groups and to the count of sieges within one clan.
void addSiegeToRunGroups(AnalysisRun& run);

// Dodges as a whole percentage of the attacks aimed at the fighter, rounded
// down; 0 when nobody attacked it.
int64_t dodgePercent(const Participant& fighter);

}  // namespace obleg::analyzer
