// The closing part of the summary page: medals, locations, players, mobs,
// clans, races, weapon kinds, the run counters and the foot.
#pragma once

#include <vector>

#include "analyzer/base/output_set.h"
#include "analyzer/base/run_options.h"
#include "analyzer/base/records.h"
#include "chronicle/model/war_record.h"
#include "platform/output_files.h"

namespace obleg::analyzer {

// Appends the closing tables to the summary page through `files`; run totals
// must be finished (finishRun) first. False when they could not be written.
[[nodiscard]] bool writeSummaryClosingTables(const AnalysisRun& run, const RunOptions& options,
                                             const OutputSet& outputs,
                                             platform::OutputFiles& files);

// The medals in the order of the summary's medal table, each with the title
// the table gives it, its holder and value (UTF-8; no holder: empty).
std::vector<chronicle::WarMedal> warMedals(const MedalTable& medals);

}  // namespace obleg::analyzer
