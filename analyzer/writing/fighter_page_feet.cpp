/*
 * Appends one shared foot text to the fighter page of each registry entry, walking the run's sort
 * index from its end, and returns the pages whose append failed.
 */
#include "analyzer/writing/fighter_page_feet.h"

#include <algorithm>
#include <string>

#include "analyzer/writing/fighter_page_name.h"
#include "analyzer/writing/page_frame.h"

namespace obleg::analyzer {

std::vector<std::filesystem::path> writeFighterPageFeet(const AnalysisRun& run,
                                                        const OutputSet& outputs,
                                                        platform::OutputFiles& files) {
  std::string foot;
  appendSubPageFoot(foot);
  std::vector<std::filesystem::path> failed;
  // Each entry that maps to a page appends its own foot, so a shared page gets several; a failing
  // page is recorded only on its first failure.
  for (auto it = run.sortIndex.rbegin(); it != run.sortIndex.rend(); ++it) {
    const PlayerTotals& e = run.playerTotals[static_cast<size_t>(*it)];
    const std::filesystem::path page = fighterPagePath(outputs, e.name, e.race);
    if (!files.appendToFile(page, foot) &&
        std::find(failed.begin(), failed.end(), page) == failed.end()) {
      failed.push_back(page);
    }
  }
  return failed;
}

}  // namespace obleg::analyzer
