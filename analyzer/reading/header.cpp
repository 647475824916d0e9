#include "analyzer/reading/header.h"

#include <string>

#include "analyzer/base/polish_literal.h"
#include "analyzer/base/report_text.h"
#include "analyzer/base/text_functions.h"

namespace obleg::analyzer {

namespace {

constexpr std::string_view kVersusRow = "<tr class=\"versus\">";

// The value of a header row: the text between "<td><b>" and "</b></td",
// both searched from the start of the line. A missing marker gives whatever
// the arithmetic points at; an end before the start gives the empty text.
std::string_view headerValue(std::string_view line) {
  const int64_t open = findFrom(line, "<td><b>");
  const int64_t close = findFrom(line, "</b></td");
  return mid(line, open + 7, close - open - 7);
}

// A clan cell such as `<td class="clan">Wilki</td>`: the text after the first
// ">" without the field's last five characters (the closing tag).
std::string_view clanName(std::string_view field) {
  const int64_t open = findFrom(field, ">");
  return mid(field, open + 1, static_cast<int64_t>(field.size()) - 5 - open);
}

}  // namespace

void readHeader(LineReader& reader, SiegeReport& siege, platform::Console& console) {
  const std::string_view titleMarker = "Tytuł wiadomości"_iso;
  int lines = 0;
  while (true) {
    const std::string_view line = reader.readLine();
    if (findFrom(line, titleMarker) > 0) {
      siege.title = headerValue(line);
      console.line(std::string("tytuł: '"_iso) + siege.title + "'");
    }
    if (findFrom(line, "Data ") > 0) {
      assignDecodedReportText(siege.date, headerValue(line));
      console.line("data: '" + siege.date + "'");
    }
    ++lines;
    // Past the end of the text every further line would be empty and the
    // limit would be reached all the same, so the end counts as reaching it.
    if (lines > kHeaderLineLimit || (reader.atEnd() && findFrom(line, kVersusRow) == 0)) {
      siege.title = kReplacementTitle;
      return;
    }
    if (findFrom(line, kVersusRow) > 0) break;
  }
  if (siege.title.empty()) siege.title = kReplacementTitle;
}

void readClanNames(LineReader& reader, SiegeReport& siege) {
  const std::string first = reader.readField();
  reader.readField();  // the "vs" cell
  const std::string second = reader.readField();
  assignDecodedReportText(siege.sides[0].name, clanName(first));
  assignDecodedReportText(siege.sides[1].name, clanName(second));
}

void announceClans(const AnalysisRun& run, platform::Console& console) {
  const SiegeReport& siege = run.siege;
  console.line("nr: " + std::to_string(run.siegeCount));
  console.line("klan1: '" + siege.sides[0].name + "'");
  console.line("klan2: '" + siege.sides[1].name + "'");
}

}  // namespace obleg::analyzer
