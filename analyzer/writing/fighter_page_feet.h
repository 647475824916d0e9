// The last step for the fighter pages: once every siege has been appended,
// each page gets its foot.
#pragma once

#include <filesystem>
#include <vector>

#include "analyzer/base/output_set.h"
#include "analyzer/base/records.h"
#include "platform/output_files.h"

namespace obleg::analyzer {

// Appends the foot to the page of every registry entry through `files`, in
// ranking order (run totals finished first), mobs and entries the players'
// table leaves out included. Entries whose nicks lead to one page give it one
// foot each. Returns the pages that could not take their foot, each once, in
// that order.
[[nodiscard]] std::vector<std::filesystem::path> writeFighterPageFeet(
    const AnalysisRun& run, const OutputSet& outputs, platform::OutputFiles& files);

}  // namespace obleg::analyzer
