// What one report yields by itself, before the run's order decides about it:
// the working copy, the header and the kind check with their console lines,
// the clan names and stat cards, and, when asked to read ahead, the combat
// log, the result table and every byte the siege will write. None of it reads
// or changes the run, so drafts of later reports can be made on other threads
// while the run is busy with earlier ones; commitReport (report_analysis.h)
// then takes each in report order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analyzer/base/output_set.h"
#include "analyzer/base/run_options.h"
#include "analyzer/base/records.h"
#include "analyzer/base/report_bound.h"
#include "analyzer/writing/siege_file_stream.h"
#include "analyzer/writing/siege_files.h"
#include "chronicle/model/war_record.h"
#include "platform/guarded_file.h"

namespace obleg::analyzer {

struct ReportDraft {
  std::string fileSystemName;  // as the file system spells it
  std::string fileName;        // as page and console text (ISO-8859-2)
  // The drafting stopped on an exception; the run drafts the report again.
  bool failed = false;
  std::optional<std::string> text;     // the working copy; nullopt when unreadable
  // Why the text is missing, the file's size, and the bound it was read under.
  platform::FileRefusal refusal = platform::FileRefusal::kNone;
  std::uintmax_t fileBytes = 0;
  std::uintmax_t maxBytes = kMaxReportBytes;
  std::vector<std::string> headLines;  // console lines of the header and the kind check
  bool kindAccepted = false;
  SiegeReport siege;     // header and cards; once the body is read, the whole siege
  size_t bodyStart = 0;  // where the combat log's search begins in `text`

  // Set by readReportBody.
  bool bodyRead = false;
  LogCarry carry;  // the log's carry afterwards (carry.needed: read again)
  SiegeFiles files;  // empty when they were streamed
  // The files were written while the body was read (a stream was given):
  // these could not be.
  bool streamed = false;
  std::vector<std::filesystem::path> streamFailures;
  std::string summaryEntry;  // empty in the short report mode
  std::string csvRows;
  chronicle::WarSiege war;  // the siege as the run's record holds it
};

// Reads the report file and its head. With `readAhead`, a report of an
// accepted kind is also read to its end (readReportBody) without knowing the
// previous report's last log event. The file is read up to the size it had
// when opened; one larger than `maxBytes`, a link or anything but a regular
// file is not read (`refusal` says why).
ReportDraft draftReport(const RunOptions& options, const OutputSet& outputs,
                        const std::string& fileSystemName, bool readAhead,
                        std::uintmax_t maxBytes = kMaxReportBytes);
// The rest of a report whose head `draftReport` read, without knowing the
// previous report's last log event (what it does with `readAhead`).
void readBodyAhead(ReportDraft& draft, const RunOptions& options, const OutputSet& outputs);
// The head alone, again, from the working copy in `draft.text`.
void readReportHead(ReportDraft& draft, const RunOptions& options);
// The combat log from `carry` on, the result table, the statistics and the
// outcome; then the siege's files, summary entry and CSV rows as bytes. With
// `stream`, the siege's files are written to it as they are made instead of
// being held (only for a siege the run has accepted, in its turn).
void readReportBody(ReportDraft& draft, const RunOptions& options, const OutputSet& outputs,
                    const LogCarry& carry, SiegeFileStream* stream = nullptr);

}  // namespace obleg::analyzer
