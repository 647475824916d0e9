// The closing part of the summary page: medals, locations, players, mobs,
// clans, races, weapon kinds, the run counters and the foot.
#pragma once

#include "analyzer/base/output_set.h"
#include "analyzer/base/run_options.h"
#include "analyzer/base/records.h"
#include "platform/output_files.h"

namespace obleg::analyzer {

// Appends the closing tables to the summary page through `files`; run totals
// must be finished (finishRun) first. False when they could not be written.
[[nodiscard]] bool writeSummaryClosingTables(const AnalysisRun& run, const RunOptions& options,
                                             const OutputSet& outputs,
                                             platform::OutputFiles& files);

}  // namespace obleg::analyzer
