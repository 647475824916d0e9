// Everything one report file goes through: its working copy in memory, the
// header and the kind check, the stat cards, registration and the duplicate
// check; an accepted siege is then read to its end and written: siege page,
// replay file, fighter-page blocks, summary entry, CSV rows and run totals.
#pragma once

#include <string>

#include "analyzer/base/output_set.h"
#include "analyzer/base/run_options.h"
#include "analyzer/stats/records.h"
#include "analyzer/writing/csv_table.h"
#include "platform/console.h"

namespace obleg {

// `fileSystemName` is the report's file name in the report folder, as the
// file system spells it.
void analyzeReport(AnalysisRun& run, const RunOptions& options, const OutputSet& outputs,
                   CsvTable& csv, const std::string& fileSystemName, Console& console);

}  // namespace obleg
