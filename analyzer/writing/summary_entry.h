// The entry of one siege on the summary page: link, date, leaders, outcome
// and each side's sums and averages.
#pragma once

#include "analyzer/base/output_set.h"
#include "analyzer/stats/records.h"

namespace obleg {

// Appends the entry to the summary page. Needs the outcome (decideOutcome)
// and the statistics (computeSiegeStatistics) of the siege. False when the
// page could not be written.
bool writeSiegeEntry(const SiegeReport& siege, const OutputSet& outputs);

}  // namespace obleg
