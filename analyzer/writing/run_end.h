// The last steps of a run: the perception log, the export step and the
// closing console lines.
#pragma once

#include "analyzer/base/output_set.h"
#include "analyzer/base/run_options.h"
#include "analyzer/base/records.h"
#include "platform/console.h"
#include "platform/output_files.h"

namespace obleg::analyzer {

// spos.txt in the other pages folder, through `files`: the average rounds
// survived for every perception value 1..200, to two decimals. Plain text,
// not recoded. False when it could not be written.
[[nodiscard]] bool writePerceptionLog(const AnalysisRun& run, const OutputSet& outputs,
                                      platform::OutputFiles& files);
// Pages are written with their final bytes already, so the export only
// reports its steps, and in the short report mode deletes the fighter pages.
void exportPagesToIso(const OutputSet& outputs, const RunOptions& options,
                      platform::Console& console);
// Participants met and the run time in seconds.
void reportRunEnd(const AnalysisRun& run, double startSeconds, double nowSeconds,
                  platform::Console& console);

// The ratio of the perception log for one perception value: computed in
// single precision at every step and kept to two decimals; 0 when there is no
// finite ratio or it lies outside 0..1000.
float perceptionRatio(int64_t roundsSurvived, int64_t fighters);
// Shortest text of at most 7 significant digits ("0", "0.5", "12.25").
std::string perceptionRatioText(float ratio);

}  // namespace obleg::analyzer
