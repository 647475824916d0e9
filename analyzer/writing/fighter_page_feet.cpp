#include "analyzer/writing/fighter_page_feet.h"

#include "analyzer/writing/fighter_page_name.h"
#include "analyzer/writing/page_frame.h"

namespace obleg::analyzer {

void writeFighterPageFeet(const AnalysisRun& run, const OutputSet& outputs) {
  for (auto it = run.sortIndex.rbegin(); it != run.sortIndex.rend(); ++it) {
    const Fighter& e = run.playerTotals[static_cast<size_t>(*it)];
    writeSubPageFoot(fighterPagePath(outputs, e.name, e.race));
  }
}

}  // namespace obleg::analyzer
