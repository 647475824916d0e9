#include "analyzer/run/analysis_run.h"

#include "analyzer/reading/combat_log.h"
#include "analyzer/reading/discovery.h"
#include "analyzer/reading/encoding.h"
#include "analyzer/reading/fighter_cards.h"
#include "analyzer/reading/header.h"
#include "analyzer/reading/line_reader.h"
#include "analyzer/reading/polish_literal.h"
#include "analyzer/reading/screening.h"
#include "analyzer/run/output_set.h"
#include "analyzer/stats/outcome.h"
#include "analyzer/stats/records.h"
#include "analyzer/stats/run_totals.h"
#include "analyzer/stats/siege_statistics.h"
#include "analyzer/writing/clan_page.h"
#include "analyzer/writing/csv_table.h"
#include "analyzer/writing/run_end.h"
#include "analyzer/writing/siege_writer.h"
#include "analyzer/writing/summary_entry.h"
#include "analyzer/writing/summary_closing.h"
#include "analyzer/writing/summary_head.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/file_system.h"

namespace obleg {

namespace {

void reportPathProblem(Console& console, std::string_view what, const std::filesystem::path& path) {
  std::string text(what);
  text += ": '";
  text += utf8ToIso(path.string());
  text += "'";
  console.line(text);
}

// Created in one order and emptied in another, so that a run over the same
// folder twice starts from the same empty folders.
void prepareOutputFolders(const OutputSet& outputs, Console& console) {
  for (const auto* folder : {&outputs.fighterFolder, &outputs.siegeFolder, &outputs.otherFolder,
                             &outputs.replayFolder}) {
    if (!createFolder(*folder)) {
      reportPathProblem(console, "Nie można utworzyć katalogu"_iso, *folder);
    }
  }
  for (const auto* folder : {&outputs.siegeFolder, &outputs.fighterFolder, &outputs.otherFolder,
                             &outputs.replayFolder}) {
    for (const std::filesystem::path& file : emptyFolder(*folder)) {
      reportPathProblem(console, "Nie można usunąć pliku"_iso, file);
    }
  }
}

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

// Everything one report file goes through: its working copy in memory, the
// header and the kind check, the stat cards, registration and the duplicate
// check; an accepted siege is then analysed and written.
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

// The closing stage: medals and rankings, the summary page's closing tables
// (with every fighter page's foot), the clan page, the perception log, the
// export and the run time.
void finishAnalysis(AnalysisRun& run, const RunOptions& options, const OutputSet& outputs,
                    double startSeconds, Console& console) {
  finishRun(run);
  writeSummaryClosingTables(run, options, outputs);
  writeClanPage(run, outputs);
  writePerceptionLog(run, outputs);
  exportPagesToIso(outputs, options, console);
  reportRunEnd(run, startSeconds, secondsNow(), console);
}

}  // namespace

void runAnalysis(const std::filesystem::path& folderPath, const std::string& folderName,
                 const RunOptions& options, Console& console) {
  AnalysisRun run;
  initRun(run);
  const double startSeconds = secondsNow();
  const OutputSet outputs = makeOutputSet(folderPath, folderName);

  if (!writeSummaryHead(outputs, todayText())) {
    reportPathProblem(console, "Nie można utworzyć pliku"_iso, outputs.summaryPage);
  }
  prepareOutputFolders(outputs, console);
  if (copyStyleSheet(outputs, currentFolder(), programFolder()) == StyleSheetCopy::kFailed) {
    reportPathProblem(console, "Nie można skopiować arkusza stylów do"_iso, outputs.styleSheet);
  }
  CsvTable csv;
  if (!csv.open(outputs)) {
    reportPathProblem(console, "Nie można utworzyć pliku"_iso, outputs.csvTable);
  }
  discoverReports(outputs.folderPath, run.reportFiles, console);

  const ReportFileList& files = run.reportFiles;
  for (int i = 1; i <= files.count(); ++i) {
    // Copied: the per-report steps may touch the run's file list.
    const std::string name = files.names[static_cast<size_t>(files.order[static_cast<size_t>(i)])];
    analyzeReport(run, options, outputs, csv, name, console);
  }

  if (!csv.close()) reportPathProblem(console, "Nie można zapisać pliku"_iso, outputs.csvTable);
  finishAnalysis(run, options, outputs, startSeconds, console);
}

}  // namespace obleg
