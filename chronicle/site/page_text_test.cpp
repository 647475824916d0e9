/*
 * Checks the page-text helpers and the platform's code-page functions against fixed pairs of input
 * and expected output. Each table test loops over its cases and streams the input into the failure
 * message, so a failing case names itself.
 */
#include "chronicle/site/page_text.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace obleg::chronicle {
namespace {

TEST(PageTextTest, EscapesEveryCharacterThatEndsTextOrAnAttribute) {
  EXPECT_EQ(htmlEscaped("<script>a&b\"c'd</script>"),
            "&lt;script&gt;a&amp;b&quot;c&#39;d&lt;/script&gt;");
  // Letters outside ASCII pass through untouched: only the five special characters are rewritten.
  EXPECT_EQ(htmlEscaped("Łoś"), "Łoś");
}

TEST(PageTextTest, PercentEncodingKeepsOneSegment) {
  const struct {
    const char* name;
    const char* segment;
  } cases[] = {
      {"wojna1", "wojna1"},
      {"wojna 1", "wojna%201"},
      {"a/b", "a%2Fb"},
      {"a?b#c%d", "a%3Fb%23c%25d"},
      {"..", ".."},
      {"Łódź", "%C5%81%C3%B3d%C5%BA"},
      {"x'y\"z", "x%27y%22z"},
  };
  for (const auto& c : cases) EXPECT_EQ(percentEncodedSegment(c.name), c.segment) << c.name;
}

TEST(PageTextTest, FileNamesAreSafeOnEverySystem) {
  const struct {
    const char* nick;
    const char* file;
  } cases[] = {
      {"Rycerz", "Rycerz"},      {"", "_"},
      {"..", "__"},              {"a/../b", "a_.._b"},
      {"a\\b:c*d?e", "a_b_c_d_e"}, {"<x>|\"", "_x___"},
      {"CON", "CON_"},           {"com1.txt", "com1_.txt"},
      {"CONTRA", "CONTRA"},      {"kropka.", "kropka._"},
      {"tab\there", "tab_here"}, {"Łoś", "Łoś"},
  };
  for (const auto& c : cases) EXPECT_EQ(safeFileName(c.nick), c.file) << c.nick;
}

TEST(PageTextTest, TellsUtf8FromWindows1250) {
  // The empty string counts as valid UTF-8.
  EXPECT_TRUE(platform::isValidUtf8("zwykły tekst"));
  EXPECT_TRUE(platform::isValidUtf8(""));
  EXPECT_FALSE(platform::isValidUtf8("\xA3\xF3\x9F"));      // "Łóź" in Windows-1250
  EXPECT_FALSE(platform::isValidUtf8("\xC0\xAF"));          // overlong "/"
  EXPECT_FALSE(platform::isValidUtf8("\xED\xA0\x80"));      // a surrogate
  EXPECT_FALSE(platform::isValidUtf8("\xC5"));              // cut short
  // Each Windows-1250 byte maps to its UTF-8 letter, and the ASCII space passes through unchanged.
  EXPECT_EQ(platform::windows1250ToUtf8("\xA3\xF3\x9F \x8C\xB9"), "Łóź Śą");
  // A byte with no letter becomes a fixed replacement sequence, not dropped.
  EXPECT_EQ(platform::windows1250ToUtf8("\x98"), "\xEF\xBF\xBD");  // undefined in the code page
}

}  // namespace
}  // namespace obleg::chronicle
