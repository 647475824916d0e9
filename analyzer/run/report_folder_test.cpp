/*
 * Checks that deriveReportFolder takes the folder path and run name from the last two separators,
 * and that it prints its three console lines with the name converted for the console.
 */
#include "analyzer/run/report_folder.h"

#include <gtest/gtest.h>

#include "support/recording_console.h"

namespace obleg::analyzer {
namespace {

TEST(ReportFolder, PathAndRunNameFromTheLastSeparators) {
  struct Case {
    std::string chosen;
    std::string path;
    std::string name;
  };
  // Trace of the second case: the last separator of "/raporty/oblezenie/123.htm" is at position
  // 19. The folder "/raporty/oblezenie" has its own last separator at 9, so the name is 19 - 9 - 1
  // = 9 characters from there, "oblezenie".
  const Case cases[] = {
      {"/raporty/oblezenie/", "/raporty/oblezenie", "oblezenie"},  // folder argument
      {"/raporty/oblezenie/123.htm", "/raporty/oblezenie", "oblezenie"},  // chosen file
      {"raporty/", "raporty", ""},           // bare name: no run name
      {"a/b/", "a/b", "b"},
      {"/raporty/", "/raporty", ""},         // a first-character separator does not count
      {"/", "", ""},
  };
  for (const Case& c : cases) {
    RecordingConsole console;
    const ReportFolder folder = deriveReportFolder(c.chosen, console);
    EXPECT_EQ(folder.path.string(), c.path) << c.chosen;
    EXPECT_EQ(folder.name, c.name) << c.chosen;
    EXPECT_EQ(console.lines, (std::vector<std::string>{"robimy - " + c.chosen,
                                                       "Lokalizacja katalogu: '" + c.path + "'",
                                                       "Nazwa katalogu: '" + c.name + "'"}))
        << c.chosen;
  }
}

TEST(ReportFolder, NamesReachTheConsoleAsPageText) {
  RecordingConsole console;
  // The returned name keeps the bytes it was given, while the console copy goes through utf8ToIso,
  // so the two are expected to differ.
  const ReportFolder folder = deriveReportFolder("/r/\xC5\x9Bl\xC4\x85sk/", console);
  EXPECT_EQ(folder.name, "\xC5\x9Bl\xC4\x85sk");  // the file system's spelling
  EXPECT_EQ(console.lines.back(), "Nazwa katalogu: '\xB6l\xB1sk'");
}

}  // namespace
}  // namespace obleg::analyzer
