/*
 * Checks the nick-to-file-name mapping case by case, then the link and link text built from it.
 */
#include "analyzer/writing/fighter_page_name.h"

#include <gtest/gtest.h>

namespace obleg::analyzer {
namespace {

// Only a nick made wholly of dots is replaced dot by dot, so "../x" keeps its dots and only its
// slash becomes "_". Entities are resolved before mapping. "_" is added only when the part before
// the first dot is exactly a device name, so "COM0", "Console" and "CONx.y" stay as they are.
TEST(FighterPageName, IsAPlainFileNameOnLinuxAndWindows) {
  const struct {
    std::string_view nick;
    int race;
    std::string_view name;  // UTF-8
  } cases[] = {
      {"Bia\xB3y Smok", 0, "Bia\xC5\x82y Smok"},
      {"Kot;Bury", 0, "Kot;Bury"},
      {"a/b\\c:d*e?f\"g<h>i|j", 0, "a_b_c_d_e_f_g_h_i_j"},
      {"tab\there", 0, "tab_here"},
      {"..", 0, "__"},
      {"../x", 0, ".._x"},
      {"Tom&#38;Jerry", 0, "Tom&Jerry"},
      {"&#937;mega", 0, "\xCE\xA9mega"},
      {"O'Neil", 0, "O'Neil"},
      // Windows device names, whatever follows their first dot.
      {"CON", 0, "CON_"},
      {"nul.txt", 0, "nul_.txt"},
      {"Aux  ", 0, "Aux  _"},
      {"LPT9", 0, "LPT9_"},
      {"COM0", 0, "COM0"},
      {"Console", 0, "Console"},
      {"CONx.y", 0, "CONx.y"},
      // Empty nicks: one page per race.
      {"", 0, "_1"},
      {"", 4, "_5"},
      {"", -1, "_0"},
  };
  for (const auto& c : cases) EXPECT_EQ(fighterPageName(c.nick, c.race), c.name) << c.nick;
}

TEST(FighterPageName, LinksOpenThePageAndShowAVisibleText) {
  const OutputSet outputs = makeOutputSet("/tmp/r", "r");
  // The href percent-encodes the mapped name: "'" gives %27, and the "&" resolved from "&#38;"
  // gives %26.
  EXPECT_EQ(fighterPageHref(outputs, "O'Neil", 0), "gracze_r/O%27Neil.html");
  EXPECT_EQ(fighterPageHref(outputs, "Tom&#38;Jerry", 0), "gracze_r/Tom%26Jerry.html");
  EXPECT_EQ(fighterPageHref(outputs, "", 1), "gracze_r/_2.html");
  EXPECT_EQ(fighterLinkText("", 1), "(bez nicku 2)");
  // Link text escapes markup in the nick.
  EXPECT_EQ(fighterLinkText("<svg>", 1), "&lt;svg&gt;");
}

}  // namespace
}  // namespace obleg::analyzer
