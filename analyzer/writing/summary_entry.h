// The entry of one siege on the summary page: link, date, leaders, outcome
// and each side's sums and averages.
#pragma once

#include <string>

#include "analyzer/base/output_set.h"
#include "analyzer/base/records.h"
#include "platform/output_files.h"

namespace obleg::analyzer {

// The entry as page bytes (recoded as pages are written).
std::string siegeEntryText(const SiegeReport& siege, const OutputSet& outputs);
// Appends the entry to the summary page through `files`. Needs the outcome
// (decideOutcome) and the statistics (computeSiegeStatistics) of the siege.
// False when the page could not be written.
[[nodiscard]] bool writeSiegeEntry(platform::OutputFiles& files, const SiegeReport& siege,
                                   const OutputSet& outputs);

}  // namespace obleg::analyzer
