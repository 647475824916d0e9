#include "analyzer/run/report_analysis.h"

#include <string>
#include <utility>
#include <vector>

#include "analyzer/base/polish_literal.h"
#include "analyzer/reading/header.h"
#include "analyzer/reading/screening.h"
#include "analyzer/run/path_problem.h"
#include "analyzer/stats/run_totals.h"
#include "analyzer/stats/siege_statistics.h"
#include "analyzer/writing/fighter_page_appends.h"
#include "analyzer/writing/siege_file_stream.h"
#include "analyzer/writing/siege_files.h"
#include "platform/file_system.h"

namespace obleg::analyzer {

namespace {

// Gives run.siege its body: read ahead already, or read now with the run's
// carry from the previous report's log; read now with `streamPartBytes`, its
// files are written as they are made.
void completeSiege(AnalysisRun& run, const RunContext& context, ReportDraft& draft,
                   size_t streamPartBytes) {
  const RunOptions& options = context.options;
  if (draft.bodyRead && !draft.carry.needed) return;
  if (draft.bodyRead) {
    // The log read ahead began with a knock-out, which names the previous
    // report's last actor: back to the head, with the registry entries kept.
    readReportHead(draft, options);
    for (int p = 0; p < draft.siege.participantCount(); ++p) {
      draft.siege.participant(p).registryIndex = run.siege.participant(p).registryIndex;
    }
  } else {
    draft.siege = std::move(run.siege);
  }
  if (streamPartBytes > 0) {
    SiegeFileStream stream(context.files, context.fighterPages, streamPartBytes);
    readReportBody(draft, options, context.outputs, run.logCarry, &stream);
  } else {
    readReportBody(draft, options, context.outputs, run.logCarry);
  }
  run.siege = std::move(draft.siege);
}

// Writes what the accepted siege in run.siege produced, then folds it into
// the run totals.
void recordSiege(AnalysisRun& run, const RunContext& context, ReportDraft& draft) {
  platform::OutputFiles& files = context.files;
  FighterPageAppends* pages = context.fighterPages;
  const OutputSet& outputs = context.outputs;
  const std::vector<std::filesystem::path> failures =
      draft.streamed ? draft.streamFailures
      : pages        ? writeSiegeFiles(draft.files, files, *pages)
                     : writeSiegeFiles(draft.files, files);
  for (const std::filesystem::path& failed : failures) {
    reportPathProblem(context.console, "Nie można zapisać pliku"_iso, failed);
  }
  if (context.options.reportMode == ReportMode::kFull &&
      !files.appendToFile(outputs.summaryPage, draft.summaryEntry)) {
    reportPathProblem(context.console, "Nie można zapisać pliku"_iso, outputs.summaryPage);
  }
  context.csv.write(draft.csvRows);
  if (context.war) context.war->sieges.push_back(std::move(draft.war));
  addSiegeToRunGroups(run);
  // A log without events leaves the previous report's carry in place.
  if (draft.carry.known) run.logCarry = {draft.carry.previousActor, draft.carry.previousTarget};
  foldSiege(run);
}

// Why a report was not read, as the console tells it.
std::string unreadReportText(const ReportDraft& draft) {
  switch (draft.refusal) {
    case platform::FileRefusal::kTooLarge:
      return "Raport za duzy (" + std::to_string(draft.fileBytes) + " bajtow, limit " +
             std::to_string(draft.maxBytes) + "), pomijam";
    case platform::FileRefusal::kLink:
      return "Pomijam raport";  // the line ends with the reason
    case platform::FileRefusal::kNotRegular:
      return "To nie jest zwykly plik, pomijam";
    default:
      return std::string("Nie można odczytać pliku"_iso);
  }
}

}  // namespace

void commitReport(AnalysisRun& run, const RunContext& context, ReportDraft& draft,
                  size_t streamPartBytes) {
  const OutputSet& outputs = context.outputs;
  platform::Console& console = context.console;
  if (draft.failed) {
    draft = draftReport(context.options, outputs, draft.fileSystemName, false, draft.maxBytes);
  }
  console.line(draft.fileName);
  resetSiege(run);
  if (!draft.text) {
    run.siege.fileName = draft.fileName;
    run.siege.fileSystemName = draft.fileSystemName;
    if (draft.refusal == platform::FileRefusal::kTooLarge) ++run.oversizedReports;
    reportPathProblem(console, unreadReportText(draft),
                      outputs.folderPath / platform::pathFromUtf8(draft.fileSystemName));
    console.line("");
    return;
  }
  for (const std::string& line : draft.headLines) console.line(line);
  if (isArenaReport(draft.siege)) run.sawArena = true;
  run.siege = std::move(draft.siege);
  if (!draft.kindAccepted) {
    dropReport(outputs, run.siege);
    return;
  }
  announceClans(run, console);
  registerParticipants(run);
  if (checkDuplicate(run, console) >= 0) {
    dropReport(outputs, run.siege);
    return;
  }
  rememberSiege(run, console);
  completeSiege(run, context, draft, streamPartBytes);
  recordSiege(run, context, draft);
}

void analyzeReport(AnalysisRun& run, const RunContext& context, const std::string& fileSystemName) {
  ReportDraft draft = draftReport(context.options, context.outputs, fileSystemName, false);
  commitReport(run, context, draft);
}

}  // namespace obleg::analyzer
