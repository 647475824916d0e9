// The clan page: every clan of the run with its fighters grouped by weapon
// kind and by race.
#pragma once

#include "analyzer/base/output_set.h"
#include "analyzer/base/records.h"

namespace obleg::analyzer {

// Writes klany.html in the other pages folder, clans in the order first met.
void writeClanPage(const AnalysisRun& run, const OutputSet& outputs);

}  // namespace obleg::analyzer
