// The report header: message title and date, and after the "versus" row the
// names of the two clans.
#pragma once

#include "analyzer/reading/line_reader.h"
#include "analyzer/base/records.h"
#include "platform/console.h"

namespace obleg::analyzer {

// The title given to a file whose header cannot be read; it matches no report
// kind, so the kind check rejects the file.
inline constexpr std::string_view kReplacementTitle = "wywalic to w kociego boba";
// A header that has not reached its versus row within this many lines is given up.
inline constexpr int kHeaderLineLimit = 1000;

// Reads lines up to and including the versus row, setting the title and the
// date of `siege` and printing each as it is found.
void readHeader(LineReader& reader, SiegeReport& siege, platform::Console& console);
// Reads the clan names from the three fields after the versus row.
void readClanNames(LineReader& reader, SiegeReport& siege);
// Prints the clan names of run.siege with the number the siege will carry if
// it is accepted.
void announceClans(const AnalysisRun& run, platform::Console& console);

}  // namespace obleg::analyzer
