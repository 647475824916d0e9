// Damaged and foreign input must end in a clear outcome: the report is read
// as far as it goes or dropped, and reading never hangs or crashes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "analyzer/reading/combat_log.h"
#include "analyzer/base/encoding.h"
#include "analyzer/reading/fighter_cards.h"
#include "analyzer/reading/header.h"
#include "analyzer/reading/screening.h"
#include "support/recording_console.h"
#include "support/recording_sink.h"

namespace obleg::analyzer {
namespace {

struct Outcome {
  bool accepted = false;
  int participants = 0;
  bool readToEnd = false;
};

// Runs one working copy through every reading step, as the report loop does.
Outcome readReport(const std::string& text) {
  AnalysisRun run;
  initRun(run);
  resetSiege(run);
  RunOptions options;
  options.acceptArena = options.acceptSieges = options.acceptExpeditions = true;
  RecordingConsole console;
  RecordingSink sink;
  LineReader reader(text);
  Outcome outcome;
  readHeader(reader, run.siege, console);
  if (checkReportKind(run.siege, options, console)) {
    readClanNames(reader, run.siege);
    announceClans(run, console);
    readFighterLists(reader, run.siege);
    assignRaces(run.siege);
    registerParticipants(run);
    if (checkDuplicate(run, console) < 0) {
      rememberSiege(run, console);
      outcome.accepted = true;
      parseResultTable(parseCombatLog(reader, run.siege, run.logCarry, sink), run.siege);
    }
  }
  outcome.participants = run.siege.participantCount();
  outcome.readToEnd = reader.atEnd();
  return outcome;
}

std::string sampleReport() {
  std::ifstream file(OBLEG_SOURCE_DIR "/tests/fixtures/reports_small/1.htm", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return utf8PolishToIso(bytes.str());
}

TEST(DamagedReports, AreDroppedOrReadAsFarAsTheyGo) {
  const std::string sample = sampleReport();
  const Outcome whole = readReport(sample);
  ASSERT_TRUE(whole.accepted);
  ASSERT_EQ(whole.participants, 4);

  EXPECT_FALSE(readReport("").accepted);
  EXPECT_FALSE(readReport(std::string(3000, '\0')).accepted);
  EXPECT_FALSE(readReport(std::string(8 << 20, 'x') + "\n<tr class=\"versus\">").accepted);
  std::string binary;
  for (int i = 0; i < 100000; ++i) binary.push_back(static_cast<char>((i * 7919) % 256));
  EXPECT_FALSE(readReport(binary).accepted);

  // NUL bytes inside the report are ordinary characters.
  std::string withNul = sample;
  withNul.insert(withNul.find("RUNDA 2"), std::string(10, '\0'));
  EXPECT_EQ(readReport(withNul).participants, 4);

  // CR-only line ends make the whole page one line: read as one line, to its end.
  std::string crOnly;
  for (char c : sample) {
    if (c != '\n') crOnly.push_back(c);
  }
  const Outcome oneLine = readReport(crOnly);
  EXPECT_TRUE(oneLine.readToEnd);

  // Every truncation of the page ends: dropped before its versus row is
  // complete, read as far as it goes after it.
  const size_t versusEnd = sample.find("<tr class=\"versus\">") + 19;
  for (size_t length = 0; length < sample.size(); length += 13) {
    const Outcome cut = readReport(sample.substr(0, length));
    EXPECT_EQ(cut.accepted, length >= versusEnd) << length;
    EXPECT_LE(cut.participants, 4) << length;
  }
}

}  // namespace
}  // namespace obleg::analyzer
