#include "analyzer/writing/replay_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <string_view>

#include "analyzer/base/output_set.h"
#include "analyzer/base/polish_literal.h"
#include "analyzer/base/records.h"
#include "analyzer/base/vocabulary.h"
#include "replay/replay_contract.h"
#include "replay/replay_reader.h"

namespace obleg::analyzer {
namespace {

SiegeReport twoFighters() {
  SiegeReport siege;
  siege.fileSystemName = "12.htm";
  siege.sides[0].name = "Wilki";
  siege.sides[1].name = "Kruki";
  Participant a;
  a.name = "Ares";
  a.sex = "M";
  Participant b;
  b.name = "Bora";
  b.sex = "K";
  addFighter(siege, 0, a);
  addFighter(siege, 1, b);
  return siege;
}

size_t lineCount(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// The file the player would load: within both of its bounds.
void expectPlayable(const std::string& text, ReplayBounds bounds) {
  EXPECT_LE(text.size(), bounds.bytes);
  EXPECT_LE(lineCount(text), bounds.lines);
  EXPECT_EQ(replay::readReplayLines(text).fighters.size(), 2u);
}

std::string writeEvents(ReplayBounds bounds, int events, const std::string& weapon) {
  const OutputSet outputs = makeOutputSet("/nowhere/Bitwy", "Bitwy");
  const SiegeReport siege = twoFighters();
  ReplayWriter writer(bounds);
  writer.begin(outputs, siege);
  for (int i = 0; i < events; ++i) {
    writer.appendEvent(ReplayEvent{1, 0, ReplayEventType::kHit, 0, 1, weapon, i});
    if (i % 3 == 0) writer.appendHeal(ReplayHeal{1, 1, 1, "Tchnienie", 5});
  }
  return writer.take();
}

// A siege too long for the player keeps its fighters and the events that
// fit, in log order: a prefix of the whole file, cut after a whole line.
TEST(ReplayWriter, KeepsTheFileWithinSmallBounds) {
  const std::string whole = writeEvents({size_t{1} << 30, size_t{1} << 30}, 50, "miecz");
  for (const ReplayBounds bounds : {ReplayBounds{300, 1000}, ReplayBounds{100000, 7}}) {
    const std::string cut = writeEvents(bounds, 50, "miecz");
    expectPlayable(cut, bounds);
    EXPECT_LT(cut.size(), whole.size());
    EXPECT_EQ(whole.compare(0, cut.size(), cut), 0);
    EXPECT_EQ(cut.substr(cut.size() - 2), "\r\n");
  }
}

// The real bounds of the player, reached once by lines and once by bytes.
TEST(ReplayWriter, StaysWithinThePlayersBounds) {
  const ReplayBounds player;
  expectPlayable(writeEvents(player, replay::kMaxFileLines, "n"), player);
  expectPlayable(writeEvents(player, 80000, std::string(1000, 'w')), player);
}

TEST(ReplayWriter, WritesNoNulByte) {
  const OutputSet outputs = makeOutputSet("/nowhere/Bitwy", "Bitwy");
  SiegeReport siege = twoFighters();
  siege.participant(0).name = std::string("Ar\0es", 5);
  siege.sides[1].name = std::string("Kr\0&#937;", 9);
  ReplayWriter writer;
  writer.begin(outputs, siege);
  writer.appendEvent(ReplayEvent{1, 0, ReplayEventType::kHit, 0, 1, std::string_view("m\0", 2), 3});
  writer.appendHeal(ReplayHeal{1, 1, 1, std::string_view("\0T\0", 3), 5});
  const std::string text = writer.take();
  EXPECT_EQ(text.find('\0'), std::string::npos);
  EXPECT_NE(text.find(";Ar?es;"), std::string::npos) << text;
  EXPECT_NE(text.find(";Kr??;"), std::string::npos) << text;
  EXPECT_NE(text.find(";m?;3;"), std::string::npos) << text;
  EXPECT_NE(text.find(";?T?;5;"), std::string::npos) << text;
}

// A replay file names each fighter's race by its index in the analyzer's race
// table, and both players show that index through the replay contract's
// kRaceNames: the two tables must list the same races in the same order.
// The text in capitals, each Polish letter (Windows-1250) as its plain letter.
std::string plainCapitals(std::string_view text) {
  static constexpr std::string_view kPolish = "ĄĆĘŁŃÓŚŹŻ"_cp1250;
  static constexpr std::string_view kPlain = "ACELNOSZZ";
  std::string out;
  for (const char c : text) {
    const size_t letter = kPolish.find(c);
    out += letter == std::string_view::npos
               ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
               : kPlain[letter];
  }
  return out;
}

TEST(ReplayRaces, TheContractNamesEveryAnalyzerRaceAtItsIndex) {
  ASSERT_EQ(std::size(replay::kRaceNames), races().size());
  for (size_t r = 0; r < races().size(); ++r) {
    EXPECT_EQ(plainCapitals(replay::kRaceNames[r]), plainCapitals(races()[r].displayName))
        << "race " << r;
  }
}

}  // namespace
}  // namespace obleg::analyzer
