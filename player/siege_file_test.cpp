/*
 * Tests how refused texts and paths are reported and how sound ones load. It covers texts that are
 * not replays, the line bound, the size bound, missing paths and folders, and a shared case file.
 * The case file's escapes are turned into bytes by unescape first. Fighter, event, skipped-line
 * and round-start counts are compared for each case in that file.
 */
#include "player/siege_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "replay/replay_contract.h"

namespace obleg::player {
namespace {

namespace fs = std::filesystem;

// The message for the path "x.zrd" that every refusal in these tests is compared with, byte for
// byte.
const std::string kNotAReplay = "to nie jest plik powt\xf3rki: x.zrd";

TEST(SiegeFile, TextsThatAreNotReplaysAreRefusedByName) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"a report page", "<html><head><title>Raport</title></head>\r\n<body>1;2;3;</body>\r\n"},
      {"a binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"a replay line with a NUL", std::string("1;0;0;A\0;K;0;1;M;10;1;1;\r\n", 27)},
      {"events without fighters", "2;1;0;0;0;1;Miecz;5;\r\n"},
  };
  for (const Case& c : cases) {
    const LoadedSiege loaded = siegeFromText(c.text, "x.zrd");
    EXPECT_FALSE(loaded.siege.has_value()) << c.what;
    EXPECT_EQ(loaded.error, kNotAReplay) << c.what;
  }
  // One fighter line is a replay, if a short one.
  const LoadedSiege one = siegeFromText("1;0;0;A;K;0;1;M;10;1;1;", "x.zrd");
  ASSERT_TRUE(one.siege.has_value()) << one.error;
  EXPECT_EQ(one.siege->fighters.size(), 1u);
}

// A text of the shared case file with its escapes turned into bytes.
std::string unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    if (c == 'r') out += '\r';
    else if (c == 'n') out += '\n';
    else if (c == 't') out += '\t';
    else if (c == '0') out += '\0';
    else if (c == 'x') {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

TEST(SiegeFile, TheSharedLoadingCasesLoadAsBothPlayersAgree) {
  std::ifstream in(std::string(OBLEG_SOURCE_DIR) + "/replay/testdata/load_cases.txt");
  std::string line;
  int cases = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // Each case line is name|text|expected. Taking the first and the last bar lets the text itself
    // contain bars.
    const size_t first = line.find('|');
    const size_t last = line.rfind('|');
    ASSERT_NE(first, last) << line;
    const std::string name = line.substr(0, first);
    const std::string text = unescape(line.substr(first + 1, last - first - 1));
    const std::string expected = unescape(line.substr(last + 1));
    const LoadedSiege loaded = siegeFromText(text, "x.zrd");
    ++cases;
    // An expected value starting with "error:" holds the message without its ": path" tail. Any
    // other value is the four counts separated by spaces.
    if (expected.rfind("error:", 0) == 0) {
      EXPECT_FALSE(loaded.siege.has_value()) << name;
      EXPECT_EQ(loaded.error, expected.substr(6) + ": x.zrd") << name;
      continue;
    }
    ASSERT_TRUE(loaded.siege.has_value()) << name << ": " << loaded.error;
    const Siege& siege = *loaded.siege;
    const std::string seen = std::to_string(siege.fighters.size()) + " " +
                             std::to_string(siege.eventCount()) + " " +
                             std::to_string(siege.skippedLines.total()) + " " +
                             std::to_string(siege.roundStarts.size());
    EXPECT_EQ(seen, expected) << name;
  }
  // An unopened case file yields no lines and would otherwise pass without checking anything.
  EXPECT_GE(cases, 9);
}

TEST(SiegeFile, MoreLinesThanTheBoundAreRefused) {
  const std::string fighterLine = "1;0;0;A;K;0;1;M;10;1;1;\n";
  std::string text = fighterLine;
  // One fighter line plus kMaxFileLines - 1 empty lines is exactly the bound.
  text.append(replay::kMaxFileLines - 1, '\n');
  EXPECT_TRUE(siegeFromText(text, "x.zrd").siege.has_value());  // exactly the bound
  // The open last line counts as one line more, so the text is one over the bound.
  text += "x";  // one line more, without a line end
  const LoadedSiege loaded = siegeFromText(text, "x.zrd");
  EXPECT_FALSE(loaded.siege.has_value());
  EXPECT_EQ(loaded.error, "plik powt\xf3rki ma ponad 1000000 linii: x.zrd");
}

TEST(SiegeFile, MissingOversizedAndFolderPathsSaySo) {
  // The process id keeps the folder apart from other runs of this test.
  const fs::path folder = fs::temp_directory_path() / ("siege_file_test_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path big = folder / "duzy.zrd";
  {
    std::ofstream out(big, std::ios::binary);
    out << "1;0;0;A;K;0;1;M;10;1;1;\n";
  }
  // One byte past kMaxFileBytes is refused before the file is read.
  fs::resize_file(big, static_cast<std::uintmax_t>(replay::kMaxFileBytes) + 1);
  EXPECT_EQ(loadSiegeFile(big.string()).error,
            "plik powt\xf3rki jest za du\xbfy (ponad 64 MB): " + big.string());
  fs::resize_file(big, static_cast<std::uintmax_t>(replay::kMaxFileBytes));
  // At the bound it is read: the NULs the resize added make it no replay.
  EXPECT_EQ(loadSiegeFile(big.string()).error, "to nie jest plik powt\xf3rki: " + big.string());
  EXPECT_EQ(loadSiegeFile((folder / "brak.zrd").string()).error,
            "nie ma takiego pliku: " + (folder / "brak.zrd").string());
  EXPECT_EQ(loadSiegeFile(folder.string()).error, "to nie jest plik powt\xf3rki: " + folder.string());
  fs::remove_all(folder);
}

}  // namespace
}  // namespace obleg::player
