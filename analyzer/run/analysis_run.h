// One analysis run: set-up, the report loop and the closing stage, in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "analyzer/base/run_options.h"
#include "analyzer/run/report_draft.h"
#include "analyzer/writing/fighter_page_appends.h"
#include "chronicle/model/war_record.h"
#include "platform/console.h"
#include "platform/output_files.h"

namespace obleg::analyzer {

// How much of the reports' bytes the report loop holds at a time. The
// defaults are the program's; a test makes them small to take the paths of
// huge reports on small ones.
struct RunLimits {
  // Bytes of report files drafted ahead at a time. A draft holds its report's
  // outputs (a few times the report's own bytes) until its turn, so a folder
  // of a few huge reports drafts them one at a time instead of one per
  // thread; usual reports (well under a megabyte) never reach it.
  size_t draftedReportBytes = size_t{24} << 20;
  // A report at least this large is not read ahead: it is read in its turn
  // and its siege's files are written as they are made, in parts of
  // `streamPartBytes`, instead of being held whole.
  size_t streamedReportBytes = size_t{8} << 20;
  size_t streamPartBytes = size_t{4} << 20;
  // A report at least this large leaves buffers of a few times its size in
  // the heap of the thread that read it; once it is committed they are handed
  // back if the process then holds more than `residentMemoryBound`, so that
  // threads reading such reports in turn do not each keep their own. Below the
  // bound they are kept for the next report, which would otherwise fault them
  // in again. Usual reports stay well below the size.
  size_t largeReportBytes = size_t{2} << 20;
  size_t residentMemoryBound = size_t{96} << 20;
  // Reports larger than this are not read (report_draft.h).
  std::uintmax_t maxReportBytes = kMaxReportBytes;
  // When the fighter pages are written from the blocks set aside.
  FighterPageAppends::Bounds fighterBlocks;
  // Threads that read reports; 0: as the environment and the cores say.
  int threads = 0;
};

// Analyses the report pages of `folderPath` and writes the output set beside
// them. `folderName` is the run name as the file system spells it. The output
// folders and the files go through `files`. Problems with files are told on
// the console, which notes a failure; the run goes on and writes the others.
// Returns the run's record: every accepted siege in the run's order with its
// participants' lines, the medals and the totals, as dane_NAME.json holds it.
chronicle::WarRecord runAnalysis(const std::filesystem::path& folderPath,
                                 const std::string& folderName, const RunOptions& options,
                                 platform::Console& console, platform::OutputFiles& files,
                                 const RunLimits& limits = {});

}  // namespace obleg::analyzer
