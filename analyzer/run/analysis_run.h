// One analysis run: set-up, the report loop and the closing stage, in order.
#pragma once

#include <filesystem>
#include <string>

#include "analyzer/base/run_options.h"
#include "platform/console.h"
#include "platform/output_files.h"

namespace obleg::analyzer {

// Analyses the report pages of `folderPath` and writes the output set beside
// them. `folderName` is the run name as the file system spells it. The output
// folders and the siege pages go through `files`. Problems with files are told
// on the console; the run goes on.
void runAnalysis(const std::filesystem::path& folderPath, const std::string& folderName,
                 const RunOptions& options, platform::Console& console,
                 platform::OutputFiles& files);

}  // namespace obleg::analyzer
