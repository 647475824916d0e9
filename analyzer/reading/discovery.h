// Finding the report pages of a folder and the order they are analysed in.
#pragma once

#include <filesystem>

#include "analyzer/base/records.h"
#include "platform/console.h"

namespace obleg::analyzer {

// Fills `files` with the folder's "*.htm*" pages (matched regardless of case)
// except the run's own outputs and working copies, keyed by the number their
// name starts with, and sorts them. Names are kept as the file system spells
// them. Prints one line per file found and an empty line. False, with no
// report, when the folder cannot be listed.
bool discoverReports(const std::filesystem::path& folder, ReportFileList& files,
                     platform::Console& console);

}  // namespace obleg::analyzer
