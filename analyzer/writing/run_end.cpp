/*
 * Finishes a run. It writes the perception log (one averaged ratio per logged perception value),
 * then runs the export step, which only prints its steps and, in the short report mode, deletes
 * the fighter folder's .html files. Last come the closing console lines. perceptionRatio rounds
 * each value and perceptionRatioText formats it; deletePages picks its files with a
 * case-insensitive extension check.
 */
#include "analyzer/writing/run_end.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "analyzer/writing/page_format.h"
#include "platform/file_system.h"
#include "platform/output_file.h"
#include "platform/output_stream.h"

namespace obleg::analyzer {

namespace {

// Values 1..200 are logged, so the counters must hold index 200; index 0 is never read.
constexpr int kLoggedPerceptions = 200;

bool hasHtmlExtension(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  constexpr std::string_view kExtension = ".html";
  if (name.size() < kExtension.size()) return false;
  for (size_t i = 0; i < kExtension.size(); ++i) {
    char c = name[name.size() - kExtension.size() + i];
    // Only ASCII capitals are folded, so "BOB.HTML" matches while "c.htm" does not.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kExtension[i]) return false;
  }
  return true;
}

// Deletes every ordinary "*.html" file of a folder (the letters of the
// extension in any case); sub-folders are left alone.
void deletePages(const std::filesystem::path& folder) {
  // A folder that cannot be listed gives an empty list, so nothing is deleted and no error is
  // reported.
  for (const std::string& name : platform::listFileNames(folder).value_or(std::vector<std::string>{})) {
    const std::filesystem::path page = folder / platform::pathFromUtf8(name);
    if (hasHtmlExtension(page)) platform::removePath(page);
  }
}

}  // namespace

float perceptionRatio(int64_t roundsSurvived, int64_t fighters) {
  // With no fighters the quotient is infinite (or NaN for 0/0), and the finiteness check below
  // turns it into 0.
  const float q = static_cast<float>(roundsSurvived) / static_cast<float>(fighters);
  const float scaled = q * 100.0f;
  // nearbyint follows the current rounding mode, nearest-even by default: 1/8 gives 12.5
  // hundredths, which rounds to 12, so 0.12.
  const float r = std::nearbyint(scaled) / 100.0f;
  // For example 100100/100 is 1001, above 1000, so 0; negative counts also give 0.
  if (!std::isfinite(r) || r < 0.0f || r > 1000.0f) return 0.0f;
  return r;
}

std::string perceptionRatioText(float ratio) {
  char buffer[32];
  // %.7g drops trailing zeros, so 3.5 prints as "3.5" and 0 as "0".
  const int n = std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(ratio));
  return std::string(buffer, static_cast<size_t>(n));
}

bool writePerceptionLog(const AnalysisRun& run, const OutputSet& outputs,
                        platform::OutputFiles& files) {
  platform::OutputStream log(files, outputs.perceptionLog, platform::OutputFile::Mode::kCreate);
  log.writeLine("spost rundy");
  const PerceptionCounters& counters = run.perceptionCounters;
  for (int i = 1; i <= kLoggedPerceptions; ++i) {
    const float r = perceptionRatio(counters.roundsSurvived[i], counters.fighters[i]);
    log.writeLine(intText(i) + " " + perceptionRatioText(r));
  }
  // The log's success depends on close().
  return log.close();
}

void exportPagesToIso(const OutputSet& outputs, const RunOptions& options,
                      platform::Console& console) {
  console.line("Exportowanie do iso...");
  console.line("Exportowanie \\oblegi");
  console.line("Exportowanie \\gracze");
  // Only the fighter folder is touched, and only in the short mode.
  if (options.reportMode == ReportMode::kShort) deletePages(outputs.fighterFolder);
  console.line("Exportowanie \\inne");
  console.line("");
}

void reportRunEnd(const AnalysisRun& run, double startSeconds, double nowSeconds,
                  platform::Console& console) {
  // This line appears only when at least one report was skipped.
  if (run.oversizedReports > 0) {
    console.line("Pominiete za duze raporty: " + intText(run.oversizedReports));
  }
  console.line("Wszystkich graczy: " + intText(run.playerCount()) + ", z czego 18 to moby.");
  console.line("");
  console.line("Czas dzialania: " + realText(nowSeconds - startSeconds) + " sekund.");
}

}  // namespace obleg::analyzer
