#include "analyzer/run/analysis_run.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "analyzer/base/output_set.h"
#include "analyzer/base/polish_literal.h"
#include "analyzer/reading/discovery.h"
#include "analyzer/run/acceptance_screen.h"
#include "analyzer/run/ordered_work.h"
#include "analyzer/run/path_problem.h"
#include "analyzer/run/report_analysis.h"
#include "analyzer/run/run_context.h"
#include "analyzer/run/thread_count.h"
#include "analyzer/base/records.h"
#include "analyzer/stats/run_totals.h"
#include "analyzer/writing/clan_page.h"
#include "analyzer/writing/csv_table.h"
#include "analyzer/writing/fighter_page_appends.h"
#include "analyzer/writing/fighter_page_feet.h"
#include "analyzer/writing/fighter_pages.h"
#include "analyzer/writing/run_end.h"
#include "analyzer/writing/summary_closing.h"
#include "analyzer/writing/summary_head.h"
#include "analyzer/writing/war_json.h"
#include "analyzer/writing/war_siege.h"
#include "platform/clock.h"
#include "platform/cores.h"
#include "platform/file_system.h"
#include "platform/guarded_file.h"
#include "platform/memory.h"

namespace obleg::analyzer {

namespace {

// Drafts in flight beyond one per thread: enough to keep every thread busy
// while the run commits (which is the slower stage), few enough that memory
// stays small (each draft holds a whole siege's output).
constexpr size_t kSpareDrafts = 2;

// Created in one order and emptied in another, so that a run over the same
// folder twice starts from the same empty folders. An output folder that is a
// link (planted in a shared archive of reports) leads out of the report
// folder: it is neither emptied nor written into (the opens refuse it).
void prepareOutputFolders(const OutputSet& outputs, platform::Console& console,
                          platform::OutputFiles& files) {
  std::vector<const std::filesystem::path*> usable;
  for (const auto* folder : {&outputs.fighterFolder, &outputs.siegeFolder, &outputs.otherFolder,
                             &outputs.replayFolder}) {
    if (platform::isLink(*folder)) {
      reportPathProblem(console, "Nie uzywam katalogu", *folder);
    } else if (!files.createFolder(*folder)) {
      reportPathProblem(console, "Nie można utworzyć katalogu"_iso, *folder);
    } else {
      usable.push_back(folder);
    }
  }
  for (const auto* folder : {&outputs.siegeFolder, &outputs.fighterFolder, &outputs.otherFolder,
                             &outputs.replayFolder}) {
    if (std::find(usable.begin(), usable.end(), folder) == usable.end()) continue;
    for (const std::filesystem::path& file : files.emptyFolder(*folder)) {
      reportPathProblem(console, "Nie można usunąć pliku"_iso, file);
    }
  }
}

// The closing stage: medals and rankings, the summary page's closing tables,
// every fighter page's foot, the clan page, the perception log, the run's
// record with its JSON file, the export and the run time. A file that cannot
// be written is told, and the others are written all the same.
void finishAnalysis(AnalysisRun& run, const RunContext& context, double startSeconds) {
  const RunOptions& options = context.options;
  const OutputSet& outputs = context.outputs;
  platform::Console& console = context.console;
  platform::OutputFiles& files = context.files;
  finishRun(run);
  auto tellUnwritten = [&](const std::filesystem::path& path) {
    reportPathProblem(console, "Nie można zapisać pliku"_iso, path);
  };
  if (!writeSummaryClosingTables(run, options, outputs, files)) tellUnwritten(outputs.summaryPage);
  for (const std::filesystem::path& page : writeFighterPageFeet(run, outputs, files)) {
    tellUnwritten(page);
  }
  if (!writeClanPage(run, outputs, files)) tellUnwritten(outputs.clanPage);
  if (!writePerceptionLog(run, outputs, files)) tellUnwritten(outputs.perceptionLog);
  chronicle::WarRecord& war = *context.war;
  war.medals = warMedals(run.medals);
  war.siegeCount = run.siegeCount;
  war.mobSiegeCount = run.mobSiegeCount;
  war.playerCount = run.playerCount() - kMobCount;
  war.clanCount = run.clanCount();
  if (!writeWarJson(files, outputs.jsonData, war)) tellUnwritten(outputs.jsonData);
  exportPagesToIso(outputs, options, console);
  reportRunEnd(run, startSeconds, platform::secondsNow(), console);
}

// The report loop. Reports are drafted ahead on worker threads, about one
// per thread at a time, and committed here one by one in the sorted order,
// which is the only place where the run itself changes; with one thread both
// happen here in turn.
void analyzeReports(AnalysisRun& run, const RunContext& context, const RunLimits& limits) {
  const RunOptions& options = context.options;
  const OutputSet& outputs = context.outputs;
  std::vector<std::string> names;
  std::vector<size_t> sizes;  // each report file's bytes; 0 when unknown
  const ReportFileList& files = run.reportFiles;
  for (const int64_t position : files.order) {
    names.push_back(files.names[static_cast<size_t>(position)]);
  }
  const int threads =
      limits.threads > 0
          ? limits.threads
          : analysisThreadCount(std::getenv(kThreadCountVariable), platform::usableCores());
  const bool readAhead = threads > 1;
  for (const std::string& name : names) {
    const std::optional<std::uintmax_t> size =
        platform::fileSize(outputs.folderPath / platform::pathFromUtf8(name));
    sizes.push_back(size ? static_cast<size_t>(*size) : 0);
  }
  auto streamed = [&](size_t i) { return sizes[i] >= limits.streamedReportBytes; };
  // The fighter pages' blocks are set aside as each report is drafted, and
  // the pages written once the reports are done.
  FighterPageAppends fighterPages(context.files, outputs.fighterFolder,
                                  static_cast<size_t>(threads), limits.fighterBlocks);
  RunContext committing = context;
  committing.fighterPages = &fighterPages;
  // Read ahead, a siege the screen finds accepted has its own files written
  // by its reader, so the run's thread is left only what needs the order.
  AcceptanceScreen screen;
  auto draft = [&](size_t i) {
    try {
      ReportDraft drafted = draftReport(options, outputs, names[i], false, limits.maxReportBytes);
      if (!readAhead) return drafted;
      screen.addHead(i, drafted);
      if (streamed(i) || !drafted.kindAccepted) return drafted;
      readBodyAhead(drafted, options, outputs);
      // A log that needs the previous report's last event is read again in
      // its turn, and its files are written then.
      if (drafted.carry.needed) return drafted;
      fighterPages.setAside(drafted.files.fighterChunks);
      if (screen.await(i) == AcceptanceScreen::Verdict::kReaderWrites) {
        writeOwnSiegeFiles(drafted.files, context.files);
      }
      return drafted;
    } catch (...) {
      // Drafted again when its turn comes, where a failure is the run's own.
      ReportDraft failed;
      failed.fileSystemName = names[i];
      failed.failed = true;
      failed.maxBytes = limits.maxReportBytes;
      return failed;
    }
  };
  auto commit = [&](size_t i, ReportDraft& report) {
    try {
      const int64_t accepted = run.siegeCount;
      commitReport(run, committing, report, streamed(i) ? limits.streamPartBytes : 0);
      if (readAhead) screen.settle(i, run.siegeCount > accepted);
    } catch (...) {
      // The readers waiting for the screen are let go before they are joined.
      screen.stop();
      throw;
    }
    if (sizes[i] >= limits.largeReportBytes) {
      report = ReportDraft();
      platform::giveBackFreedMemoryAbove(limits.residentMemoryBound);
    }
  };
  makeInOrder<ReportDraft>(names.size(), threads, static_cast<size_t>(threads) + kSpareDrafts,
                           limits.draftedReportBytes, [&](size_t i) { return sizes[i]; }, draft,
                           commit);
  // Written before the closing stage appends every page's foot.
  for (const std::filesystem::path& failed : fighterPages.writePages()) {
    reportPathProblem(context.console, "Nie można zapisać pliku"_iso, failed);
  }
}

}  // namespace

chronicle::WarRecord runAnalysis(const std::filesystem::path& folderPath,
                                 const std::string& folderName, const RunOptions& options,
                                 platform::Console& console, platform::OutputFiles& files,
                                 const RunLimits& limits) {
  AnalysisRun run;
  initRun(run);
  const double startSeconds = platform::secondsNow();
  // A report folder given as a link is the user's choice: it is followed
  // once, here, so that every output's own folder can be refused as a link.
  const OutputSet outputs = makeOutputSet(platform::withoutFinalLink(folderPath), folderName);

  chronicle::WarRecord war;
  war.war = folderName;
  war.folder = platform::utf8FromPath(outputs.folderPath);
  war.options = optionWords(options);
  war.generated = platform::todayText();
  if (!writeSummaryHead(files, outputs, war.generated)) {
    reportPathProblem(console, "Nie można utworzyć pliku"_iso, outputs.summaryPage);
  }
  prepareOutputFolders(outputs, console, files);
  if (copyStyleSheet(files, outputs, platform::currentFolder(), platform::programFolder()) ==
      StyleSheetCopy::kFailed) {
    reportPathProblem(console, "Nie można skopiować arkusza stylów do"_iso, outputs.styleSheet);
  }
  CsvTable csv;
  const RunContext context{options, outputs, console, files, csv, nullptr, &war};
  if (!csv.open(files, outputs)) {
    reportPathProblem(console, "Nie można utworzyć pliku"_iso, outputs.csvTable);
  }
  if (!discoverReports(outputs.folderPath, run.reportFiles, console)) {
    reportPathProblem(console, "Nie można odczytać katalogu"_iso, outputs.folderPath);
  }

  analyzeReports(run, context, limits);

  if (!csv.close()) reportPathProblem(console, "Nie można zapisać pliku"_iso, outputs.csvTable);
  finishAnalysis(run, context, startSeconds);
  return war;
}

}  // namespace obleg::analyzer
