#include "analyzer/run/report_analysis.h"

#include "analyzer/reading/combat_log.h"
#include "analyzer/reading/encoding.h"
#include "analyzer/reading/fighter_cards.h"
#include "analyzer/reading/header.h"
#include "analyzer/reading/line_reader.h"
#include "analyzer/base/polish_literal.h"
#include "analyzer/reading/screening.h"
#include "analyzer/run/path_problem.h"
#include "analyzer/stats/outcome.h"
#include "analyzer/stats/run_totals.h"
#include "analyzer/stats/siege_statistics.h"
#include "analyzer/writing/siege_writer.h"
#include "analyzer/writing/summary_entry.h"
#include "platform/codepage.h"
#include "platform/file_system.h"

namespace obleg {

namespace {

// Reads the sections of an accepted siege and writes its page, replay file,
// fighter-page blocks, summary entry and CSV rows, then folds it into the
// run totals.
void analyzeSiege(AnalysisRun& run, const RunOptions& options, const OutputSet& outputs,
                  CsvTable& csv, LineReader& reader, Console& console) {
  SiegeReport& siege = run.siege;
  SiegeWriter writer(outputs, siege);
  writer.begin();
  const std::string resultLine = parseCombatLog(reader, run, writer);
  writer.closeLogTable();
  parseResultTable(resultLine, siege);
  computeSiegeStatistics(run);
  writer.writeStatistics(run);
  writer.finish();
  for (const std::filesystem::path& failed : writer.failedOutputs()) {
    reportPathProblem(console, "Nie można zapisać pliku"_iso, failed);
  }

  decideOutcome(siege);
  if (options.reportMode == 1 && !writeSiegeEntry(siege, outputs)) {
    reportPathProblem(console, "Nie można zapisać pliku"_iso, outputs.summaryPage);
  }
  csv.writeRows(siege);
  foldSiege(run);
}

}  // namespace

void analyzeReport(AnalysisRun& run, const RunOptions& options, const OutputSet& outputs,
                   CsvTable& csv, const std::string& fileSystemName, Console& console) {
  const std::string fileName = utf8ToIso(fileSystemName);
  console.line(fileName);
  resetSiege(run);
  SiegeReport& siege = run.siege;
  siege.fileName = fileName;
  siege.fileSystemName = fileSystemName;
  const std::filesystem::path file = outputs.folderPath / fileSystemName;
  std::optional<std::string> page = readWholeFile(file);
  if (!page) {
    reportPathProblem(console, "Nie można odczytać pliku"_iso, file);
    console.line("");
    return;
  }
  utf8PolishToIsoInPlace(*page);
  const std::string& text = *page;
  LineReader reader(text);

  readHeader(reader, siege, console);
  if (!checkReportKind(run, options, console)) {
    dropReport(outputs, siege);
    return;
  }
  readClanNames(reader, run, console);
  readFighterLists(reader, siege);
  registerParticipants(run);
  if (checkDuplicate(run, console) >= 0) {
    dropReport(outputs, siege);
    return;
  }
  rememberSiege(run, console);
  analyzeSiege(run, options, outputs, csv, reader, console);
}

}  // namespace obleg
