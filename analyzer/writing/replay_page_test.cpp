#include "analyzer/writing/replay_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzer/base/output_set.h"
#include "analyzer/writing/replay_writer.h"
#include "replay/glyphs_8x8.h"
#include "replay/replay_format.h"

namespace obleg::analyzer {
namespace {

using namespace replay;

TEST(ReplayPage, DataBecomesAStringLiteralThatNoTextCanBreakOutOf) {
  struct Case {
    std::string bytes;
    std::string literal;
  };
  const Case cases[] = {
      {"1;0;0;Ala;\r\n2;1;\r\n", "\"1;0;0;Ala;\\n2;1;\\n\""},
      {"</script><b>", "\"\\x3c/script>\\x3cb>\""},
      {"a\"b\\c'd", "\"a\\\"b\\\\c'd\""},
      {"\xB1\xB9\xEA\x7F\t\r", "\"\\xb1\\xb9\\xea\\x7f\\x09\\x0d\""},
      {"", "\"\""},
      // Escapes at either end and between plain runs; a CR alone stays a byte.
      {"<ab\r\r\ncd\\", "\"\\x3cab\\x0d\\ncd\\\\\""},
      {"plain text only", "\"plain text only\""},
  };
  for (const Case& c : cases) EXPECT_EQ(javaScriptByteString(c.bytes), c.literal) << c.bytes;
}

TEST(ReplayPage, TitleInUtf8AndTheGlyphTableOfThePlayer) {
  const std::string page = replayPage("\xA3ososie <b>", "Smoki P\xF3\xB3nocy", "", {}, {});
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\r\n", 0), 0u);
  EXPECT_NE(page.find("<meta charset='utf-8'>"), std::string::npos);
  EXPECT_NE(page.find("<title>Odtwarzanie obl\xC4\x99\xC5\xBC" "enia '\xC5\x81ososie &lt;b&gt;' "
                      "vs 'Smoki P\xC3\xB3\xC5\x82nocy'</title>"),
            std::string::npos);
  const std::string label = "var OBLEG_GLYPHS = \"";
  const size_t at = page.find(label);
  ASSERT_NE(at, std::string::npos);
  const std::string hex = page.substr(at + label.size(), 4096);
  for (size_t i = 0; i < glyphs8x8().size(); ++i) {
    ASSERT_EQ(std::stoi(hex.substr(2 * i, 2), nullptr, 16), glyphs8x8()[i]) << "byte " << i;
  }
  EXPECT_EQ(page[at + label.size() + 4096], '"');
  // Nothing from the network: no script source, and no address but the name
  // of the SVG namespace, which is never fetched.
  EXPECT_EQ(page.find("src="), std::string::npos);
  std::string rest = page;
  const std::string svg = "http://www.w3.org/2000/svg";
  for (size_t found = rest.find(svg); found != std::string::npos; found = rest.find(svg)) {
    rest.erase(found, svg.size());
  }
  EXPECT_EQ(rest.find("http"), std::string::npos);
}

// Page text gets CR LF line ends, once each, and the replay goes in whole as
// its literal: the page around a replay with line breaks, a lone CR and a
// side name holding a line break.
TEST(ReplayPage, EveryLineEndsWithCrLfAndTheReplayIsItsLiteral) {
  const std::string replayText = "1;0;0;Ala;\r\n2;1;\r\n\r;<x>\n";
  const std::string page = replayPage("Smoki\nP\xF3\xB3nocy", "Wilki", replayText,
                                      {"../raport_a.html", "../oblegi_a/1.html"},
                                      {{1, {120, 0}, {0, 2}}, {2, {5, 300}, {1, 0}}});
  for (size_t at = page.find('\n'); at != std::string::npos; at = page.find('\n', at + 1)) {
    ASSERT_GT(at, 0u);
    ASSERT_EQ(page[at - 1], '\r') << "at " << at;
  }
  EXPECT_EQ(page.find("\r\r"), std::string::npos);
  EXPECT_NE(page.find("<title>Odtwarzanie obl\xC4\x99\xC5\xBC" "enia 'Smoki\r\nP\xC3\xB3\xC5\x82nocy'"),
            std::string::npos);
  // The siege page's round rows for the chart: round, damage and kills of each side.
  EXPECT_NE(page.find("<script>\r\nvar OBLEG_REPLAY = " + javaScriptByteString(replayText) +
                      ";\r\nvar OBLEG_ROUNDS = [[1,120,0,0,2],[2,5,1,300,0]];\r\n"
                      "var OBLEG_GLYPHS = \""),
            std::string::npos);
  EXPECT_NE(page.find("href='../oblegi_a/1.html'"), std::string::npos);
  const std::string end = "</script>\r\n</body>\r\n</html>\r\n";
  ASSERT_GE(page.size(), end.size());
  EXPECT_EQ(page.substr(page.size() - end.size()), end);
}

// The largest siege the player holds, with long Polish texts in every line,
// heals between the events: the page stays small enough to send around.
TEST(ReplayPage, FullSizeSiegeStaysUnder300Kilobytes) {
  std::string replay;
  for (int i = 0; i < 92; ++i) {
    ReplayFighterFields f;
    f.side = i / 46;
    f.position = i % 46;
    const std::string nick = "\xA3\xB1" "czni\xEA" "ckiWojownik" + std::to_string(i);
    f.nick = nick;
    f.clan = i < 46 ? "Zakon \xA6wi\xEA" "tego \xAF" "elaznego Miecza" : "Bractwo P\xF3\xB3nocy";
    f.race = i % 5;
    f.level = 140;
    f.sex = "M\xEA\xBF" "czyzna";
    f.life = 12345;
    f.agility = 160;
    f.perception = 160;
    replay += replayFighterLine(f) + "\r\n";
  }
  for (int e = 0; e < 2000; ++e) {
    replay += replayEventLine(e / 70 + 1, e % 2, e % 4, e % 46, 46 + e % 46,
                              "Top\xF3r dwur\xEA" "czny b\xB3yszcz\xB1" "cy", 1234) + "\r\n";
    if (e % 10 == 0) replay += replayHealLine(e / 70 + 1, 0, e % 46, "Tchnienie \xBFycia", 321) +
                               "\r\n";
  }
  std::vector<ReplayRound> rounds(29);
  for (size_t r = 0; r < rounds.size(); ++r)
    rounds[r] = {static_cast<int64_t>(r + 1), {98765, 87654}, {3, 4}};
  const std::string page =
      replayPage("Zakon", "Bractwo", replay, {"../raport_a.html", "../oblegi_a/1.html"}, rounds);
  EXPECT_LT(page.size(), 300u * 1024u);
  RecordProperty("page_bytes", std::to_string(page.size()));
}

TEST(ReplayPage, LinkSegmentsArePercentEncodedSoEveryNameReachesItsFile) {
  struct Case {
    std::initializer_list<std::string_view> segments;
    std::string href;
  };
  const Case cases[] = {
      {{"..", "raport_Bitwy.html"}, "../raport_Bitwy.html"},
      {{"..", "oblegi_moje raporty", "12.html"}, "../oblegi_moje%20raporty/12.html"},
      // A "#" or "?" would end the path, a "%" start an escape, a quote end the attribute.
      {{"..", "raport_#1?x=%'\".html"}, "../raport_%231%3Fx%3D%25%27%22.html"},
      // Polish letters as their UTF-8 bytes.
      {{"..", "oblegi_\xC5\x81upy", "a-b_c~d.html"}, "../oblegi_%C5%81upy/a-b_c~d.html"},
      {{"..", "raport_.html"}, "../raport_.html"},
  };
  for (const Case& c : cases) EXPECT_EQ(hrefOfSegments(c.segments), c.href);
}

// The page fits phones (a viewport, nothing wider than the screen), links back to the
// run's pages and has one button per command of the script.
TEST(ReplayPage, ViewportLinksAndButtons) {
  const std::string page =
      replayPage("A", "B", "", {"../raport_x%20y.html", "../oblegi_x%20y/7.html"}, {});
  EXPECT_NE(page.find("<meta name='viewport' content='width=device-width, initial-scale=1'>"),
            std::string::npos);
  EXPECT_LT(page.find("<meta name='viewport'"), page.find("</head>"));
  EXPECT_NE(page.find("<a id='summaryLink' href='../raport_x%20y.html'>"), std::string::npos);
  EXPECT_NE(page.find("<a id='siegeLink' href='../oblegi_x%20y/7.html'>"), std::string::npos);
  EXPECT_NE(page.find("image-rendering: pixelated"), std::string::npos);
  for (const char* command : {"first", "previousRound", "stepBack", "playPause", "stepForward",
                              "nextRound", "last", "slower", "faster", "fullScreen"}) {
    const std::string button = std::string("data-command='") + command + "'";
    EXPECT_NE(page.find(button), std::string::npos) << command;
    // The script's command function knows every button's command.
    EXPECT_NE(page.find(std::string("case '") + command + "'"), std::string::npos) << command;
  }
  // The style option is a list the arrows can change.
  EXPECT_NE(page.find("<select id='style'>"), std::string::npos);
}

// The writer links the page to the summary page of its run and to the siege page of its
// report, whose name is the report's up to its first ".".
TEST(ReplayPage, WriterLinksToTheRunsPagesFromTheReplayFolder) {
  const OutputSet outputs =
      makeOutputSet(std::filesystem::path("/tmp") / "moje raporty", "moje raporty");
  SiegeReport siege;
  siege.fileName = "12.a.htm";
  siege.fileSystemName = "12.a.htm";
  ReplayWriter writer;
  writer.begin(outputs, siege);
  const std::string page = writer.page();
  EXPECT_NE(page.find("href='../raport_moje%20raporty.html'"), std::string::npos);
  EXPECT_NE(page.find("href='../oblegi_moje%20raporty/12.html'"), std::string::npos);
  EXPECT_EQ(writer.path().parent_path().filename(), "graficzne_moje raporty");
}

}  // namespace
}  // namespace obleg::analyzer
