// Writes plausible report pages of our own (UTF-8, as players save them) for
// examples, tests and benchmarks. Every page is determined by its options.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace obleg::generator {

struct SiegeOptions {
  uint64_t seed = 1;
  bool large = false;        // 30-46 fighters a side and 15-30 rounds
  bool againstMobs = false;  // the defending side is monsters
  std::string title;         // empty: a siege title drawn from the seed
};

// A complete report page: header, both card lists, the combat log with every
// kind of event, and a result table consistent with the log.
std::string siegePage(const SiegeOptions& options);
// An HTML page that is not a report.
std::string nonReportPage(uint64_t seed);

struct NamedPage {
  std::string fileName;
  std::string content;
};
// The bundled example reports: sieges (one against monsters), an arena
// report, a second copy of an earlier report under another number and a page
// that is not a report.
std::vector<NamedPage> examplePages();

}  // namespace obleg::generator
