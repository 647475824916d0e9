// The clan page: every clan of the run with its fighters grouped by weapon
// kind and by race.
#pragma once

#include "analyzer/base/output_set.h"
#include "analyzer/base/records.h"
#include "platform/output_files.h"

namespace obleg::analyzer {

// Writes klany.html in the other pages folder through `files`, clans in the
// order first met. False when the page could not be written.
[[nodiscard]] bool writeClanPage(const AnalysisRun& run, const OutputSet& outputs,
                                 platform::OutputFiles& files);

}  // namespace obleg::analyzer
