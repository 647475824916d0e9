#include "player/terminal_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace obleg::player {
namespace {

TEST(TerminalText, FontBytesBecomeTheLettersTheFontShows) {
  struct Case {
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {"", ""},
      {"endzik", "endzik"},
      // The program's own "bronią" (Windows-1250 B9) and "ataków" (F3 in both).
      {"broni\xb9", "broni\u0105"},
      {"atak\xf3w", "atak\u00f3w"},
      // A replay nick in ISO-8859-2: Le\xbfy\xb3o is "Leżyło".
      {"Le\xbfy\xb3o", "Le\u017cy\u0142o"},
      {"\x9c\x9f\xa5\x8c\x8f", "\u015b\u017a\u0104\u015a\u0179"},
      // ISO-8859-2's own ś ź Ą (B6 BC A1) stay what they are.
      {"\xb6\xbc\xa1", "\u015b\u017a\u0104"},
  };
  for (const Case& c : cases) EXPECT_EQ(fontTextToUtf8(c.bytes), c.utf8) << c.bytes;
}

TEST(TerminalText, TheFirstLocaleVariableSetDecides) {
  struct Case {
    const char* all;
    const char* ctype;
    const char* lang;
    bool utf8;
  };
  const Case cases[] = {
      {"", "", "pl_PL.UTF-8", true},
      {"", "", "pl_PL.utf8", true},
      {"", "", "pl_PL.ISO-8859-2", false},
      {"C", "", "pl_PL.UTF-8", false},
      {"", "C.UTF-8", "C", true},
      {"", "", "", false},
  };
  for (const Case& c : cases) {
    setenv("LC_ALL", c.all, 1);
    setenv("LC_CTYPE", c.ctype, 1);
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(terminalIsUtf8(), c.utf8) << c.all << "/" << c.ctype << "/" << c.lang;
    EXPECT_EQ(forTerminal("broni\xb9"), c.utf8 ? "broni\u0105" : "broni\xb9");
  }
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  unsetenv("LANG");
}

// A path named in a line keeps its Polish letters in the window's font and on
// a UTF-8 terminal, instead of its UTF-8 bytes being read as two letters each.
TEST(TerminalText, APathReadsRightInTheFontAndOnTheTerminal) {
  const std::string path = "C:\\Raporty \u017C\u00F3\u0142\u0107\\obl\u0119\u017Cenie.zrd";
  const std::string line = "robimy - " + pathAsFontText(path);
  EXPECT_EQ(line, "robimy - C:\\Raporty \xBF\xF3\xB3\xE6\\obl\xEA\xBF" "enie.zrd");
  EXPECT_EQ(fontTextToUtf8(line), "robimy - " + path);
}

}  // namespace
}  // namespace obleg::player
