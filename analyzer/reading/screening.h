// Screening of a report once its header and cards are read: the report kind
// the options accept, the participants' registry identities, duplicates of
// reports already accepted, and the trash copy of a dropped report.
#pragma once

#include "analyzer/base/output_set.h"
#include "analyzer/base/run_options.h"
#include "analyzer/base/records.h"
#include "platform/console.h"

namespace obleg::analyzer {

// Accepts or rejects the report by the first eleven characters of its title;
// an arena report also gets its location. A rejected report is announced on
// the console; the caller then drops it.
bool checkReportKind(SiegeReport& siege, const RunOptions& options, platform::Console& console);
// An arena report: the run notes that it saw one, accepted or not.
bool isArenaReport(const SiegeReport& siege);
// Sets every participant's race from its stat card.
void assignRaces(SiegeReport& siege);
// Sets every participant's registry entry, side 0 first (races assigned).
void registerParticipants(AnalysisRun& run);
// The index of the first remembered siege this report repeats (same date, and
// the same identities at every card position of this report), announced on
// the console; -1 when it repeats none.
int checkDuplicate(AnalysisRun& run, platform::Console& console);
// Keeps the accepted report's fingerprint and counts it.
void rememberSiege(AnalysisRun& run, platform::Console& console);
// Copies the report file as found into the trash folder beside the report
// folder, replacing a file of that name. Nothing happens when the trash folder
// does not exist; a failed copy is not reported.
void dropReport(const OutputSet& outputs, const SiegeReport& siege);

}  // namespace obleg::analyzer
