// The last step for the fighter pages: once every siege has been appended,
// each page gets its foot.
#pragma once

#include "analyzer/base/output_set.h"
#include "analyzer/base/records.h"

namespace obleg::analyzer {

// Appends the foot to the page of every registry entry, in ranking order (run
// totals finished first), mobs and entries the players' table leaves out
// included. Entries whose nicks lead to one page give it one foot each.
void writeFighterPageFeet(const AnalysisRun& run, const OutputSet& outputs);

}  // namespace obleg::analyzer
