// The run's own steps for one report, in report order: its console lines,
// the kind and duplicate screening against the reports before it,
// registration, and for an accepted siege its files, summary entry, CSV rows
// and run totals. The report's own reading comes from its draft
// (report_draft.h), made ahead on another thread or right here.
#pragma once

#include <cstddef>
#include <string>

#include "analyzer/base/records.h"
#include "analyzer/run/report_draft.h"
#include "analyzer/run/run_context.h"

namespace obleg::analyzer {

// Takes the next report in order. A draft that failed is made again here, and
// a log read ahead that needed the previous report's last event is read
// again with it, so the outcome is that of reading the report right here.
// Its pages are written through the context's files; the fighter pages'
// blocks go to the context's fighterPages when it has them (which writes them
// once the run is done), else they are appended at once. With
// `streamPartBytes` (0: never), a siege whose body is read here writes its
// files as they are made, in parts of about that many bytes, instead of
// holding them whole: the same bytes, for a report too large to hold.
void commitReport(AnalysisRun& run, const RunContext& context, ReportDraft& draft,
                  size_t streamPartBytes = 0);

// Both stages of one report on the calling thread. `fileSystemName` is the
// report's file name in the report folder, as the file system spells it.
void analyzeReport(AnalysisRun& run, const RunContext& context, const std::string& fileSystemName);

}  // namespace obleg::analyzer
