/*
 * Tests parseAliases on a table of file texts, each with the final-nick map and the number of
 * problems it must give. A second test checks that a problem starts with the file name and line,
 * and that resolve returns a nick with no alias unchanged.
 */
#include "chronicle/site/aliases.h"

#include <gtest/gtest.h>

#include <map>

namespace obleg::chronicle {
namespace {

// The unordered result is copied into a std::map so it can be compared with the expected map in
// one step.
TEST(AliasesTest, ResolvesPairsChainsAndSkipsWhatCannotBeRead) {
  const struct {
    const char* name;
    std::string file;
    std::map<std::string, std::string> finalNick;
    size_t problems;
  } cases[] = {
      {"one pair", "stary = nowy\n", {{"stary", "nowy"}}, 0},
      {"spaces in nicks, CR LF, comments, empty lines",
       "# komentarz\r\n\r\n  Stary Wilk  =  Nowy Wilk \r\n", {{"Stary Wilk", "Nowy Wilk"}}, 0},
      {"chain in any order", "b = c\na = b\n", {{"a", "c"}, {"b", "c"}}, 0},
      {"cycle skipped, told once per line", "a = b\nb = a\nc = d\n", {{"c", "d"}}, 2},
      {"chain into a cycle ends where it begins", "x = a\na = b\nb = a\n", {{"x", "a"}}, 2},
      {"malformed lines told", "bez znaku\n= nowy\nstary =\na=b=c\nok = dobrze\n",
       {{"ok", "dobrze"}}, 4},
      {"an equals sign inside a nick", "a=b = c\n", {{"a=b", "c"}}, 0},
      {"a second meaning told", "a = b\na = c\na = b\n", {{"a", "b"}}, 1},
      {"self alias is nothing", "a = a\n", {}, 0},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBFŁoś = Łosiu\n", {{"Łoś", "Łosiu"}}, 0},
      {"Windows-1250", "\xA3o\x9C = \xA3osiu\n", {{"Łoś", "Łosiu"}}, 0},
  };
  // In the malformed case, each of the four bad lines is one problem: no '=', an empty left side,
  // an empty right side, and two lone '=' signs. The Windows-1250 case's bytes are not valid
  // UTF-8, so they take the Windows-1250 path.
  for (const auto& c : cases) {
    const Aliases aliases = parseAliases(c.file);
    const std::map<std::string, std::string> resolved(aliases.finalNick.begin(),
                                                      aliases.finalNick.end());
    EXPECT_EQ(resolved, c.finalNick) << c.name;
    EXPECT_EQ(aliases.problems.size(), c.problems) << c.name;
  }
}

TEST(AliasesTest, ProblemsNameTheFileAndLine) {
  const Aliases aliases = parseAliases("a = b\nzly wiersz\n", "aliasy.txt");
  ASSERT_EQ(aliases.problems.size(), 1u);
  // rfind with position 0 only matches at the start, so this checks that the problem line begins
  // with the prefix.
  EXPECT_EQ(aliases.problems[0].rfind("aliasy.txt, wiersz 2:", 0), 0u) << aliases.problems[0];
  EXPECT_EQ(aliases.resolve("a"), "b");
  EXPECT_EQ(aliases.resolve("nieznany"), "nieznany");
}

}  // namespace
}  // namespace obleg::chronicle
