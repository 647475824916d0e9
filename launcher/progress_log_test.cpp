#include "launcher/progress_log.h"

#include <gtest/gtest.h>

#include <string>

namespace obleg::launcher {
namespace {

TEST(WholeCharactersLength, StopsBeforeACharacterWhoseBytesAreNotAllThere) {
  struct Case {
    std::string text;
    std::size_t whole;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"ab\xC5\x82", 4},            // "ł" whole
      {"ab\xC5", 2},                // its first byte only
      {"\xE2\x80\xA6", 3},          // "…" whole
      {"x\xE2\x80", 1},             // two of its three bytes
      {"x\xF0\x9F\x98", 1},         // three of four bytes
      {"x\xF0\x9F\x98\x80", 5},     // all four
      {"\x80\x80\x80\x80\x80", 5},  // no character start at all: taken as it is
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wholeCharactersLength(c.text), c.whole) << testing::PrintToString(c.text);
  }
}

TEST(ProgressLog, ByteCountsRewriteOnlyTheLastStatusLine) {
  ProgressLog log;
  EXPECT_EQ(log.status("Pobieranie raportu 1 z 2: http://a").appended,
            "Pobieranie raportu 1 z 2: http://a\n");
  ProgressLog::Change change = log.bytesReceived(512);
  EXPECT_TRUE(change.wholeText);
  EXPECT_EQ(log.text(), "Pobieranie raportu 1 z 2: http://a (pobrano 512 B)\n");
  EXPECT_FALSE(log.bytesReceived(512).wholeText);  // the same count: nothing to redraw
  log.bytesReceived(3000);
  EXPECT_EQ(log.text(), "Pobieranie raportu 1 z 2: http://a (pobrano 2 KB)\n");

  // After the analyzer's output the status line is history.
  log.output("robimy");
  change = log.bytesReceived(9000);
  EXPECT_FALSE(change.wholeText);
  EXPECT_TRUE(change.appended.empty());
  // A status line after output that did not end its line starts a line of its own.
  EXPECT_EQ(log.status("Koniec").appended, "\nKoniec\n");
  EXPECT_EQ(log.text(), "Pobieranie raportu 1 z 2: http://a (pobrano 2 KB)\nrobimy\nKoniec\n");
}

TEST(ProgressLog, OutputLosesCarriageReturnsAndKeepsSplitCharactersWhole) {
  ProgressLog log;
  // "Zły raport\r\n" read from the pipe in two pieces, split inside "ł".
  const ProgressLog::Change first = log.output("Z\xC5");
  EXPECT_EQ(first.appended, "Z");
  const ProgressLog::Change second = log.output("\x82y raport\r\n");
  EXPECT_EQ(second.appended, "\xC5\x82y raport\n");
  EXPECT_EQ(log.text(), "Z\xC5\x82y raport\n");
}

TEST(ProgressLog, KeepsTheRecentLinesAndStillRewritesTheStatusLine) {
  ProgressLog log(200);
  for (int i = 0; i < 60; ++i) log.output("linia " + std::to_string(i) + "\n");
  EXPECT_LE(log.text().size(), 200u);
  EXPECT_EQ(log.text().substr(log.text().size() - 9), "linia 59\n");
  // Cut at a line start: the first line is a whole one.
  EXPECT_EQ(log.text().rfind("linia ", 0), 0u);

  // Filled up to just below the limit: the status line goes over it.
  while (log.text().size() < 180) log.output("linia xx\n");
  const ProgressLog::Change change = log.status("Pobieranie raportu 3 z 3: http://b");
  EXPECT_TRUE(change.wholeText);  // the oldest lines went: the view is redrawn
  log.bytesReceived(100);
  const std::string& text = log.text();
  EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1),
            "Pobieranie raportu 3 z 3: http://b (pobrano 100 B)\n");

  // One endless line is cut too, at a character start.
  ProgressLog endless(64);
  for (int i = 0; i < 40; ++i) endless.output("\xC5\x82\xC5\x82");
  EXPECT_LE(endless.text().size(), 64u);
  EXPECT_EQ(wholeCharactersLength(endless.text()), endless.text().size());
  EXPECT_NE(static_cast<unsigned char>(endless.text().front()) & 0xC0, 0x80);
}

}  // namespace
}  // namespace obleg::launcher
