#include "platform/process/windows_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace obleg::platform {
namespace {

// How a Windows program's start-up code splits its command line
// (CommandLineToArgvW, and the C runtime since 2008), written from the
// documented rules so that the quoting is checked against the reader, not
// against itself.
std::vector<std::string> splitLikeWindows(std::string_view line) {
  std::vector<std::string> argv;
  size_t i = 0;
  // The program name: up to the next quote when it starts with one, else up
  // to the first blank; backslashes are plain characters there.
  std::string program;
  if (i < line.size() && line[i] == '"') {
    for (++i; i < line.size() && line[i] != '"'; ++i) program += line[i];
    if (i < line.size()) ++i;
  } else {
    for (; i < line.size() && line[i] != ' ' && line[i] != '\t'; ++i) program += line[i];
  }
  argv.push_back(program);

  for (;;) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string arg;
    bool quoted = false;
    while (i < line.size()) {
      const char c = line[i];
      if (!quoted && (c == ' ' || c == '\t')) break;
      if (c == '\\') {
        size_t count = 0;
        while (i < line.size() && line[i] == '\\') {
          ++count;
          ++i;
        }
        if (i < line.size() && line[i] == '"') {
          // 2n backslashes and a quote: n backslashes, the quote delimits;
          // 2n+1: n backslashes and a literal quote.
          arg.append(count / 2, '\\');
          if (count % 2 == 1) {
            arg += '"';
            ++i;
          }
        } else {
          arg.append(count, '\\');  // not before a quote: literal
        }
        continue;
      }
      if (c == '"') {
        if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          arg += '"';  // "" inside quotes: one literal quote
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      arg += c;
      ++i;
    }
    argv.push_back(arg);
  }
  return argv;
}

TEST(WindowsCommandLineTest, ReferenceSplitterFollowsTheDocumentedExamples) {
  struct Case {
    const char* line;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {R"(p "a b c" d e)", {"a b c", "d", "e"}},
      {R"(p "ab\"c" "\\" d)", {"ab\"c", "\\", "d"}},
      {R"(p a\\\b d"e f"g h)", {"a\\\\\\b", "de fg", "h"}},
      {R"(p a\\\"b c d)", {"a\\\"b", "c", "d"}},
      {R"(p a\\\\"b c" d e)", {"a\\\\b c", "d", "e"}},
      {R"(p a"b"" c d)", {"ab\" c d"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected = {"p"};
    expected.insert(expected.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(splitLikeWindows(c.line), expected) << c.line;
  }
  EXPECT_EQ(splitLikeWindows(R"("C:\Program Files\a\b.exe" x)"),
            (std::vector<std::string>{"C:\\Program Files\\a\\b.exe", "x"}));
}

TEST(WindowsCommandLineTest, EachArgumentIsQuotedOnlyWhenItMustBe) {
  struct Case {
    const char* argument;
    const char* quoted;
  };
  const Case cases[] = {
      {"t1", "t1"},
      {R"(C:\raporty\wojna)", R"(C:\raporty\wojna)"},
      {R"(C:\raporty\)", R"(C:\raporty\)"},  // no quotes: the backslash stays plain
      {"", R"("")"},
      {"a b", R"("a b")"},
      {R"(C:\Moje raporty\)", R"("C:\Moje raporty\\")"},
      {R"(C:\a b\\)", R"("C:\a b\\\\")"},
      {R"(say "hi")", R"("say \"hi\"")"},
      {R"(a\"b)", R"("a\\\"b")"},
      {"tab\there", "\"tab\there\""},
      {"50% & więcej", "\"50% & więcej\""},
  };
  for (const Case& c : cases) EXPECT_EQ(quoteWindowsArgument(c.argument), c.quoted) << c.argument;
}

TEST(WindowsCommandLineTest, ArgumentsComeBackAsTheyWentIn) {
  const std::string program = R"(C:\Program Files\oblegstat-suite\oblegstat.exe)";
  const std::vector<std::string> args = {
      "t1",
      "o2",
      R"(C:\Raporty żółć\wojna & pokój\)",
      R"(C:\"raporty" 100%\\)",
      R"(\\serwer\udział\)",
      "",
      "  ",
      R"(")",
      R"(\")",
      R"(a b\ c\\ "d" \\\"e)",
      "%PATH% ^& | < > !x!",
      "wiersz\ndrugi",
  };
  std::vector<std::string> expected = {program};
  expected.insert(expected.end(), args.begin(), args.end());
  EXPECT_EQ(splitLikeWindows(windowsCommandLine(program, args)), expected);
}

TEST(WindowsCommandLineTest, EveryShortArgumentOfTheTrickyCharactersComesBack) {
  // All texts of up to five characters over the characters the rules treat
  // specially, each between two plain arguments so that a quote left open or
  // a backslash eaten shows in a neighbour too.
  const std::string alphabet = "a \\\"\t";
  std::vector<std::string> texts = {""};
  for (size_t start = 0, length = 0; length < 5; ++length) {
    const size_t end = texts.size();
    for (size_t i = start; i < end; ++i) {
      for (const char c : alphabet) texts.push_back(texts[i] + c);
    }
    start = end;
  }
  for (const std::string& text : texts) {
    const std::vector<std::string> args = {"x", text, "y"};
    const std::vector<std::string> expected = {"p", "x", text, "y"};
    ASSERT_EQ(splitLikeWindows(windowsCommandLine("p", args)), expected)
        << "argument [" << text << "] written as " << quoteWindowsArgument(text);
  }
}

}  // namespace
}  // namespace obleg::platform
