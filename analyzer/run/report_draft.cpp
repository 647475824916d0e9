/*
 * Builds a ReportDraft from one report file without reading or changing the run. draftReport reads
 * the file under a size bound, recodes it in place with utf8PolishToIsoInPlace, reads the head
 * and, when asked to read ahead, the body with the previous report's carry unknown. readReportHead
 * collects its console lines in a RecordedConsole so they can be printed later in report order.
 * readReportBody drives a SiegeWriter over the combat log and keeps each output in the draft,
 * unless a stream writes the files at once.
 */
#include "analyzer/run/report_draft.h"

#include <string_view>

#include "analyzer/reading/combat_log.h"
#include "analyzer/base/encoding.h"
#include "analyzer/reading/fighter_cards.h"
#include "analyzer/reading/header.h"
#include "analyzer/reading/line_reader.h"
#include "analyzer/reading/screening.h"
#include "analyzer/run/recorded_console.h"
#include "analyzer/stats/outcome.h"
#include "analyzer/stats/siege_statistics.h"
#include "analyzer/writing/csv_table.h"
#include "analyzer/writing/siege_writer.h"
#include "analyzer/writing/summary_entry.h"
#include "analyzer/writing/war_siege.h"
#include "platform/codepage.h"
#include "platform/file_system.h"

namespace obleg::analyzer {

void readReportHead(ReportDraft& draft, const RunOptions& options) {
  SiegeReport& siege = draft.siege;
  // The siege is reset first because completeSiege calls this again on a draft whose body was
  // already read, and nothing from that reading may remain.
  siege = SiegeReport();
  siege.fileName = draft.fileName;
  siege.fileSystemName = draft.fileSystemName;
  const std::string_view text = *draft.text;
  LineReader reader(text);
  RecordedConsole console;
  readHeader(reader, siege, console);
  draft.kindAccepted = checkReportKind(siege, options, console);
  draft.headLines = console.lines();
  // For a rejected kind, the clan names and cards are never read and bodyStart stays 0.
  if (!draft.kindAccepted) return;
  readClanNames(reader, siege);
  readFighterLists(reader, siege);
  assignRaces(siege);
  draft.bodyStart = reader.position();
}

void readReportBody(ReportDraft& draft, const RunOptions& options, const OutputSet& outputs,
                    const LogCarry& carry, SiegeFileStream* stream) {
  SiegeReport& siege = draft.siege;
  // The reader starts at bodyStart, so readReportHead must already have run on this same text.
  LineReader reader(std::string_view(*draft.text).substr(draft.bodyStart));
  draft.carry = carry;
  SiegeWriter writer(outputs, siege, stream);
  writer.begin();
  const std::string resultLine = parseCombatLog(reader, siege, draft.carry, writer);
  writer.closeLogTable();
  parseResultTable(resultLine, siege);
  computeSiegeStatistics(siege);
  writer.writeStatistics();
  writer.finish();
  // With a stream the files are already on disk and only the paths that failed are kept. Without
  // one, the bytes are held in draft.files for recordSiege to write.
  draft.streamed = stream != nullptr;
  if (stream) {
    draft.streamFailures = stream->failures();
  } else {
    draft.files = writer.takeFiles();
  }
  decideOutcome(siege);
  draft.summaryEntry =
      options.reportMode == ReportMode::kFull ? siegeEntryText(siege, outputs) : std::string();
  draft.csvRows = csvRows(siege);
  draft.war = warSiegeOf(siege, outputs, writer.rounds());
  draft.bodyRead = true;
}

ReportDraft draftReport(const RunOptions& options, const OutputSet& outputs,
                        const std::string& fileSystemName, bool readAhead,
                        std::uintmax_t maxBytes) {
  ReportDraft draft;
  draft.fileSystemName = fileSystemName;
  draft.fileName = platform::utf8ToIso(fileSystemName);
  draft.maxBytes = maxBytes;
  platform::BoundedRead read = platform::readBoundedFile(
      outputs.folderPath / platform::pathFromUtf8(fileSystemName), maxBytes);
  draft.text = std::move(read.bytes);
  draft.refusal = read.refusal;
  draft.fileBytes = read.size;
  // An unreadable file stops here: refusal and fileBytes tell why, and kindAccepted stays false.
  if (!draft.text) return draft;
  utf8PolishToIsoInPlace(*draft.text);
  readReportHead(draft, options);
  if (readAhead && draft.kindAccepted) readBodyAhead(draft, options, outputs);
  return draft;
}

void readBodyAhead(ReportDraft& draft, const RunOptions& options, const OutputSet& outputs) {
  // With the carry unknown, a log that opens by needing the previous report's last actor sets
  // carry.needed. commitReport then reads the body again with the real carry.
  readReportBody(draft, options, outputs, LogCarry{.known = false});
  // The working copy is kept only for a log that must be read again.
  if (!draft.carry.needed) draft.text.emplace();
}

}  // namespace obleg::analyzer
