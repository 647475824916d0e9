/*
 * Tests the header reading. readFrom runs readHeader over a text with a recording console and then
 * reads one more line, showing where the header stopped. The cases cover the title and date rows,
 * each way the header falls back to kReplacementTitle, the thousand-line limit on both sides of
 * it, several markers on one line, and the clan cells after the versus row.
 */
#include "analyzer/reading/header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzer/base/polish_literal.h"
#include "support/recording_console.h"

namespace obleg::analyzer {
namespace {

const std::string kTitleRow =
    std::string("<tr><td>Tytuł wiadomości"_iso) +
    "</td><td><b>Walka na Arenie - Wielki Step</b></td></tr>";
const std::string kDateRow =
    std::string("<tr><td>Data wysłania"_iso) + "</td><td><b>2026-11-03 21:15</b></td></tr>";
const std::string kVersusRow = "<tr class=\"versus\">";

struct HeaderResult {
  SiegeReport siege;
  std::vector<std::string> lines;
  std::string next;  // the line read after the header
};

HeaderResult readFrom(const std::string& text) {
  HeaderResult result;
  RecordingConsole console;
  LineReader reader(text);
  readHeader(reader, result.siege, console);
  result.lines = console.lines;
  // The line after the header shows how many lines readHeader consumed.
  result.next = reader.readLine();
  return result;
}

TEST(ReadHeader, TakesTitleAndDateAndStopsAfterTheVersusRow) {
  const HeaderResult r =
      readFrom("<html>\r\n" + kTitleRow + "\r\n" + kDateRow + "\r\n" + kVersusRow + "\r\nnext\r\n");
  EXPECT_EQ(r.siege.title, "Walka na Arenie - Wielki Step");
  EXPECT_EQ(r.siege.date, "2026-11-03 21:15");
  EXPECT_EQ(r.lines, (std::vector<std::string>{
                         std::string("tytuł: 'Walka na Arenie - Wielki Step'"_iso),
                         "data: '2026-11-03 21:15'"}));
  EXPECT_EQ(r.next, "next");
}

TEST(ReadHeader, GivesTheReplacementTitleWhenTheHeaderFails) {
  const std::string kReplacement(kReplacementTitle);
  // No title line.
  EXPECT_EQ(readFrom(kDateRow + "\n" + kVersusRow + "\n").siege.title, kReplacement);
  // The title's end marker before its start: an empty cut.
  HeaderResult inverted =
      readFrom(std::string("Tytuł wiadomości</b></td><td><b>x"_iso) + "\n" + kVersusRow + "\n");
  // The empty title is still printed when read, and is replaced only when the header ends.
  EXPECT_EQ(inverted.siege.title, kReplacement);
  EXPECT_EQ(inverted.lines, std::vector<std::string>{std::string("tytuł: ''"_iso)});
  // A title but no versus row before the text ends.
  EXPECT_EQ(readFrom(kTitleRow + "\n" + kDateRow + "\n").siege.title, kReplacement);
  EXPECT_EQ(readFrom("").siege.title, kReplacement);
}

TEST(ReadHeader, GivesUpAfterAThousandLines) {
  auto page = [](int fillerLines) {
    std::string text = kTitleRow + "\n";
    for (int i = 0; i < fillerLines; ++i) text += "<p>filler</p>\n";
    return text + kVersusRow + "\nafter\n";
  };
  // The versus row as line 1000 is still found; as line 1001 it is not.
  const HeaderResult inTime = readFrom(page(998));
  EXPECT_EQ(inTime.siege.title, "Walka na Arenie - Wielki Step");
  EXPECT_EQ(inTime.next, "after");
  const HeaderResult late = readFrom(page(999));
  EXPECT_EQ(late.siege.title, std::string(kReplacementTitle));
  EXPECT_EQ(late.next, "after");  // line 1001 was consumed
}

TEST(ReadHeader, LetsTheLastMarkedLineWinAndTestsEveryMarkerOnEachLine) {
  const std::string both = std::string("Tytuł wiadomości Data <td><b>X</b></td>"_iso);
  // The second line joins title, date and versus row: it sets both to "X", adds two prints to the
  // first title's one, and ends the header.
  const HeaderResult r = readFrom(kTitleRow + "\n" + both + kVersusRow + "\n");
  EXPECT_EQ(r.siege.title, "X");
  EXPECT_EQ(r.siege.date, "X");
  EXPECT_EQ(r.lines.size(), 3u);
}

TEST(ReadClanNames, CutsTheCellsAfterTheVersusRowAndAnnouncesThem) {
  AnalysisRun run;
  initRun(run);
  // The number printed as "nr:" is taken as set here.
  run.siegeCount = 4;
  RecordingConsole console;
  LineReader reader(
      "<td class=\"clan\">Wilki</td>\r\n<td>vs</td>\r\n<td class=\"clan\">Kruki</td>\r\n");
  readClanNames(reader, run.siege);
  announceClans(run, console);
  EXPECT_EQ(run.siege.sides[0].name, "Wilki");
  EXPECT_EQ(run.siege.sides[1].name, "Kruki");
  EXPECT_EQ(console.lines,
            (std::vector<std::string>{"nr: 4", "klan1: 'Wilki'", "klan2: 'Kruki'"}));

  // Cells too short for their closing tag give empty names; a missing cell too.
  LineReader shortCells("ab\n");
  readClanNames(shortCells, run.siege);
  EXPECT_EQ(run.siege.sides[0].name, "");
  EXPECT_EQ(run.siege.sides[1].name, "");
}

}  // namespace
}  // namespace obleg::analyzer
