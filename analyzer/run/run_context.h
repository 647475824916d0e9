// What the run's steps read and write besides its records: the options, the
// output paths, the console, the file seam and the CSV table. The run builds
// it once and hands it on whole, so a step needs no long list of these.
#pragma once

#include "analyzer/base/output_set.h"
#include "analyzer/base/run_options.h"
#include "analyzer/writing/csv_table.h"
#include "analyzer/writing/fighter_page_appends.h"
#include "chronicle/model/war_record.h"
#include "platform/console.h"
#include "platform/output_files.h"

namespace obleg::analyzer {

struct RunContext {
  const RunOptions& options;
  const OutputSet& outputs;
  platform::Console& console;
  platform::OutputFiles& files;  // every output file goes through it
  CsvTable& csv;
  // Where the fighter pages' blocks are set aside until the reports are done;
  // null: each report appends them at once.
  FighterPageAppends* fighterPages = nullptr;
  // The run's record, which gains each accepted siege; null: none is kept.
  chronicle::WarRecord* war = nullptr;
};

}  // namespace obleg::analyzer
