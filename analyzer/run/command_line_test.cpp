/*
 * Checks parseArguments case by case for options, folder text, echo lines and the argument count.
 * Further tests cover the bk word from arguments and from the prompt, and absoluteFolderText
 * together with the run name deriveReportFolder then gives. The last ones run askCommands until an
 * empty answer or the end of input. RecordingConsole supplies the prompt answers and keeps every
 * prompt and line for comparison.
 */
#include "analyzer/run/command_line.h"

#include <gtest/gtest.h>

#include "analyzer/run/report_folder.h"
#include "support/recording_console.h"

namespace obleg::analyzer {
namespace {

TEST(CommandLine, ArgumentsSetOptionsFolderAndEcho) {
  constexpr ReportMode kFull = ReportMode::kFull;
  constexpr ReportMode kShort = ReportMode::kShort;
  // One row per argument list; echo also fixes the expected argumentsRead, since each counted
  // argument is echoed exactly once.
  struct Case {
    const char* what;
    std::vector<std::string> args;
    ReportMode mode;
    bool noPrompt, arena, sieges, expeditions;
    std::string folder;
    std::vector<std::string> echo;
  };
  // The first row is a full call: five option words plus a quoted folder that loses its quotes and
  // gains a trailing separator.
  const Case cases[] = {
      {"the launcher's call",
       {"t1", "nc", "o1", "o2", "o3", "\"/r/x\""}, kFull, true, true, true, true, "/r/x/",
       {"arg 1 = 't1'", "arg 2 = 'nc'", "arg 3 = 'o1'", "arg 4 = 'o2'", "arg 5 = 'o3'",
        "arg 6 = '/r/x'"}},
      {"three characters are neither option nor folder",
       {"abc"}, kFull, false, false, false, false, "", {"arg 1 = 'abc'"}},
      {"the later folder wins", {"/first", "t2", "/second"}, kShort, false, false, false, false,
       "/second/", {"arg 1 = '/first'", "arg 2 = 't2'", "arg 3 = '/second'"}},
      {"no second separator", {"raporty/"}, kFull, false, false, false, false, "raporty/",
       {"arg 1 = 'raporty/'"}},
      {"bare name", {"raporty"}, kFull, false, false, false, false, "raporty/",
       {"arg 1 = 'raporty'"}},
      {"the loop stops at an empty argument", {"nc", "", "o1", "/r/x"}, kFull, true, false, false,
       false, "", {"arg 1 = 'nc'"}},
      {"every quote at both ends goes, inner ones stay", {"\"\"/a\"b\"\"", "\"\"", "\"o2\""}, kFull,
       false, false, true, false, "/a\"b/", {"arg 1 = '/a\"b'", "arg 2 = ''", "arg 3 = 'o2'"}},
      {"words are case-sensitive; s and short are prompt words", {"NC", "O1", "s", "T2"}, kFull,
       false, false, false, false, "", {"arg 1 = 'NC'", "arg 2 = 'O1'", "arg 3 = 's'",
                                        "arg 4 = 'T2'"}},
      {"length in bytes; echo as page text", {"\xC5\xBC\xC3\xB3\xC5\x82"}, kFull, false, false,
       false, false, "\xC5\xBC\xC3\xB3\xC5\x82/", {"arg 1 = '\xBF\xF3\xB3'"}},
  };
  // Every option is compared even where the row expects defaults, so a word setting a stray option
  // is caught.
  for (const Case& c : cases) {
    RecordingConsole console;
    const CommandLine result = parseArguments(c.args, console);
    EXPECT_EQ(result.options.reportMode, c.mode) << c.what;
    EXPECT_EQ(result.options.noFinalPrompt, c.noPrompt) << c.what;
    EXPECT_EQ(result.options.acceptArena, c.arena) << c.what;
    EXPECT_EQ(result.options.acceptSieges, c.sieges) << c.what;
    EXPECT_EQ(result.options.acceptExpeditions, c.expeditions) << c.what;
    EXPECT_EQ(result.folderText, c.folder) << c.what;
    EXPECT_EQ(console.lines, c.echo) << c.what;
    EXPECT_EQ(result.argumentsRead, static_cast<int>(c.echo.size())) << c.what;
  }
}

TEST(CommandLine, ChronicleWordTurnsRecordingOff) {
  RecordingConsole console;
  // A folder containing bk is not the word: only a whole argument matches, after quotes are
  // stripped, and case matters.
  EXPECT_FALSE(parseArguments({"nc", "/r/x"}, console).options.noChronicle);
  EXPECT_TRUE(parseArguments({"\"bk\"", "/r/x"}, console).options.noChronicle);
  EXPECT_FALSE(parseArguments({"BK", "/r/bk"}, console).options.noChronicle);
  RunOptions typed;
  // Answers bk then empty; only the empty answer produces a console line.
  RecordingConsole prompt({"bk", ""});
  askCommands(typed, prompt);
  EXPECT_TRUE(typed.noChronicle);
  EXPECT_EQ(prompt.lines, std::vector<std::string>{"polecenie nie rozpozane"});
}

TEST(CommandLine, RelativeFolderTakenFromTheCurrentFolder) {
  struct Case {
    std::string folder;
    std::string current;
    std::string absolute;
    std::string runName;  // what the run is then called
  };
  // Each row is traced through both functions: ../raporty/ in /home/u becomes /home/raporty/ and
  // the run is named raporty; raporty/../ becomes /home/u/ and the run is named u.
  const Case cases[] = {
      {"raporty/", "/home/u", "/home/u/raporty/", "raporty"},
      {"raporty/", "/home/u/", "/home/u/raporty/", "raporty"},
      {"./raporty/", "/home/u", "/home/u/raporty/", "raporty"},
      {"a/b/", "/home/u", "/home/u/a/b/", "b"},
      {"../raporty/", "/home/u", "/home/raporty/", "raporty"},
      {"raporty/./", "/home/u", "/home/u/raporty/", "raporty"},
      {"raporty/../", "/home/u", "/home/u/", "u"},
      {"\xC5\x9Bl\xC4\x85sk/", "/home/u", "/home/u/\xC5\x9Bl\xC4\x85sk/", "\xC5\x9Bl\xC4\x85sk"},
      // Absolute texts stay as typed, so their runs and echoes do not change.
      {"/r/./x/", "/home/u", "/r/./x/", "x"},
      {"/raporty/", "/home/u", "/raporty/", ""},
      // Nothing to resolve against, or nothing to resolve.
      {"raporty/", "", "raporty/", ""},
      {"", "/home/u", "", ""},
  };
  for (const Case& c : cases) {
    const std::string absolute = absoluteFolderText(c.folder, c.current);
    EXPECT_EQ(absolute, c.absolute) << c.folder << " in " << c.current;
    // An empty text stays empty and is not passed to deriveReportFolder.
    if (absolute.empty()) continue;
    RecordingConsole console;
    EXPECT_EQ(deriveReportFolder(absolute, console).name, c.runName) << c.folder;
  }
}

TEST(CommandPrompt, OptionWordsUntilAnEmptyAnswer) {
  // Five answers give five prompts: xyz and the final empty answer each print the not-recognised
  // line, and short prints the short-report notice.
  RecordingConsole console({"o2", "short", "xyz", "nc", ""});
  RunOptions options;
  askCommands(options, console);
  EXPECT_EQ(options.reportMode, ReportMode::kShort);
  EXPECT_TRUE(options.acceptSieges);
  EXPECT_TRUE(options.noFinalPrompt);
  EXPECT_FALSE(options.acceptArena);
  EXPECT_EQ(console.lines, (std::vector<std::string>{"Raport skrotowy.", "polecenie nie rozpozane",
                                                     "polecenie nie rozpozane"}));
  EXPECT_EQ(console.prompts, std::vector<std::string>(5, "podaj komende:? "));
}

TEST(CommandPrompt, EndOfInputEndsThePrompt) {
  // The third prompt finds no input, which ends the loop like an empty line; t1, answered after s,
  // sets the full report again.
  RecordingConsole console({"s", "t1"});
  RunOptions options;
  askCommands(options, console);
  EXPECT_EQ(options.reportMode, ReportMode::kFull);
  EXPECT_EQ(console.lines,
            (std::vector<std::string>{"Raport skrotowy.", "polecenie nie rozpozane"}));
  // Two answers plus the prompt that found no input.
  EXPECT_EQ(console.prompts.size(), 3u);
}

}  // namespace
}  // namespace obleg::analyzer
