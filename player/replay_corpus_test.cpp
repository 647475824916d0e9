// The desktop player tells the pages' story. Over the replay corpus (report
// folders of our generator, normal and large, several seeds, analysed by
// oblegstat; tests/replay_corpus/make_corpus.sh), for every siege:
// - the closing line says what the summary page says: the same winner, or a
//   draw;
// - the fighters drawn down at the end are exactly those the report's log
//   knocks out, and on each side as many as the siege page's round rows say
//   the other side killed.
// tests/replay_corpus/replay_corpus_test.js checks the browser's player alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "player/playback.h"
#include "player/siege_file.h"

namespace obleg::player {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The closing line the summary page's entry of siege `base` asks for.
std::string summaryOutcome(const std::string& summary, const std::string& set,
                           const std::string& base) {
  const size_t entry = summary.find("oblegi_" + set + "/" + base + ".html'");
  if (entry == std::string::npos) return "no entry";
  const size_t outcome = summary.find("<br><b>Obl", entry);
  const size_t end = summary.find("</b>", outcome);
  const std::string line = summary.substr(outcome, end - outcome);
  if (line.find("remisem!") != std::string::npos) return "KONIEC OBLEZENIA: REMIS";
  const std::string won = "wygra\xb3 klan ";
  const size_t name = line.find(won);
  if (name == std::string::npos) return "no outcome: " + line;
  return "KONIEC OBLEZENIA: WYGRYWA " + line.substr(name + won.size());
}

// The nicks the report's log knocks out, in UTF-8 as the report has them.
std::vector<std::string> knockedOut(const std::string& report) {
  std::vector<std::string> nicks;
  const std::string open = "<li class=ko><b>";
  for (size_t at = report.find(open); at != std::string::npos; at = report.find(open, at + 1)) {
    const size_t start = at + open.size();
    nicks.push_back(report.substr(start, report.find("</b>", start) - start));
  }
  std::sort(nicks.begin(), nicks.end());
  return nicks;
}

// Each side's kills summed over the siege page's round rows ("zabili N", side
// 0's line first in every row).
std::array<int, 2> roundRowKills(const std::string& page) {
  std::array<int, 2> kills{};
  int line = 0;
  const std::string word = "zabili ";
  for (size_t at = page.find(word); at != std::string::npos; at = page.find(word, at + 1))
    kills[static_cast<size_t>(line++ % 2)] += std::stoi(page.substr(at + word.size()));
  return kills;
}

TEST(ReplayCorpus, OutcomesAndTheFallenAgreeWithThePages) {
  const fs::path corpus = OBLEG_REPLAY_CORPUS;
  int sieges = 0, wins = 0, draws = 0, heals = 0, fallen = 0;
  for (const char* set : {"normal_5", "normal_11", "large_3", "large_9"}) {
    const fs::path folder = corpus / set;
    const std::string summary = readFile(folder / ("raport_" + std::string(set) + ".html"));
    ASSERT_FALSE(summary.empty()) << "no corpus in " << folder << ": run make_corpus.sh";
    std::vector<fs::path> replays;
    for (const auto& entry : fs::directory_iterator(folder / ("graficzne_" + std::string(set))))
      if (entry.path().extension() == ".zrd") replays.push_back(entry.path());
    for (const fs::path& replay : replays) {
      const std::string base = replay.stem().string();
      SCOPED_TRACE(std::string(set) + " siege " + base);
      LoadedSiege loaded = loadSiegeFile(replay.string());
      ASSERT_TRUE(loaded.siege.has_value()) << loaded.error;
      Siege& siege = *loaded.siege;
      EXPECT_EQ(siege.skippedLines.total(), 0);
      Playback playback;
      seekToEvent(siege, playback, siege.eventCount());

      const std::string expected = summaryOutcome(summary, set, base);
      EXPECT_EQ(closingLine(siege), expected);
      (expected == "KONIEC OBLEZENIA: REMIS" ? draws : wins) += 1;

      std::vector<std::string> down;
      std::array<int, 2> downBySide{};
      for (const ReplayFighter& f : siege.fighters) {
        if (!f.down) continue;
        down.push_back(platform::isoToUtf8(f.nick));
        ++downBySide[static_cast<size_t>(f.side)];
      }
      std::sort(down.begin(), down.end());
      EXPECT_EQ(down, knockedOut(readFile(folder / (base + ".htm"))));
      const std::array<int, 2> kills =
          roundRowKills(readFile(folder / ("oblegi_" + std::string(set)) / (base + ".html")));
      EXPECT_EQ(downBySide[1], kills[0]);
      EXPECT_EQ(downBySide[0], kills[1]);
      heals += static_cast<int>(std::count_if(siege.events.begin(), siege.events.end(),
                                              [](const ReplayEvent& e) { return e.type == replay::kEventHeal; }));
      fallen += static_cast<int>(down.size());
      ++sieges;
    }
  }
  EXPECT_EQ(sieges, 310);
  // The corpus holds both outcomes and heals to play.
  EXPECT_GT(wins, 0);
  EXPECT_GT(draws, 0);
  EXPECT_GT(heals, 0);
  RecordProperty("sieges", sieges);
  RecordProperty("wins", wins);
  RecordProperty("draws", draws);
  RecordProperty("heals", heals);
  RecordProperty("fallen", fallen);
  std::cout << sieges << " sieges: " << wins << " won, " << draws << " drawn; " << heals
            << " heals played, " << fallen << " fighters fallen\n";
}

}  // namespace
}  // namespace obleg::player
