#include "analyzer/reading/discovery.h"

#include <gtest/gtest.h>

#include "support/recording_console.h"
#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

std::vector<std::string> processingOrder(const ReportFileList& files) {
  std::vector<std::string> names;
  for (const int64_t position : files.order) names.push_back(files.names[position]);
  return names;
}

TEST(Discovery, KeysByLeadingNumberAndSkipsOwnOutputs) {
  TempFolder folder;
  for (const char* name : {"10.htm", "9.html", "abc.htm", "raport_old.htm", "tabela.htm",
                           "iso_5.htm", "notes.txt", "styl1.css"}) {
    folder.write(name, "x");
  }
  std::filesystem::create_directory(folder.path() / "7.htm");  // a folder is no page
  RecordingConsole console;
  ReportFileList files;
  discoverReports(folder.path(), files, console);

  // Listed in byte order: 10.htm, 9.html, abc.htm; abc.htm has no number and
  // takes its place in the listing as its key.
  EXPECT_EQ(console.lines,
            (std::vector<std::string>{"'10.htm' - 10", "'9.html' - 9", "'abc.htm' - 3", ""}));
  EXPECT_EQ(processingOrder(files), (std::vector<std::string>{"abc.htm", "9.html", "10.htm"}));
}

TEST(Discovery, PatternIgnoresCaseButExclusionsDoNot) {
  TempFolder folder;
  for (const char* name : {"1.HTM", "2.Html", "Raport.htm", "ISO_3.htm", "4.htmx", "5.ht",
                           "6htm"}) {
    folder.write(name, "x");
  }
  RecordingConsole console;
  ReportFileList files;
  discoverReports(folder.path(), files, console);
  // ISO_3.htm and Raport.htm read no number: keys 4 and 5, by listing position.
  EXPECT_EQ(processingOrder(files),
            (std::vector<std::string>{"1.HTM", "2.Html", "ISO_3.htm", "4.htmx", "Raport.htm"}));
}

TEST(Discovery, NumbersBelowOneStillSortAfterThePlaceholder) {
  TempFolder folder;
  for (const char* name : {"-5.htm", "0.htm", "3.7e1.htm", "12.htm"}) folder.write(name, "x");
  RecordingConsole console;
  ReportFileList files;
  discoverReports(folder.path(), files, console);
  // "0.htm" reads 0 and takes its listing position (2) as its key; 3.7e1 is 37.
  EXPECT_EQ(console.lines, (std::vector<std::string>{"'-5.htm' - -5", "'0.htm' - 2",
                                                     "'12.htm' - 12", "'3.7e1.htm' - 37", ""}));
  EXPECT_EQ(files.order.size(), 4u);  // the placeholder is never a report
  EXPECT_EQ(processingOrder(files),
            (std::vector<std::string>{"-5.htm", "0.htm", "12.htm", "3.7e1.htm"}));
}

TEST(Discovery, ReportsWithEqualNumbersKeepTheOrderTheRunHasAlwaysGiven) {
  TempFolder folder;
  // Listed as 010, 09, 10, 9: keys 10, 9, 10, 9. The ranking routine is not
  // stable, so the order of equal keys depends on how the keys are sorted.
  for (const char* name : {"010.htm", "09.htm", "10.htm", "9.htm"}) folder.write(name, "x");
  RecordingConsole console;
  ReportFileList files;
  discoverReports(folder.path(), files, console);
  EXPECT_EQ(processingOrder(files),
            (std::vector<std::string>{"9.htm", "09.htm", "010.htm", "10.htm"}));
}

TEST(Discovery, AFolderThatCannotBeListedIsToldApartFromAnEmptyOne) {
  TempFolder folder;
  RecordingConsole console;
  ReportFileList files;
  EXPECT_TRUE(discoverReports(folder.path(), files, console));
  folder.write("notes.txt", "x");
  EXPECT_FALSE(discoverReports(folder.path() / "missing", files, console));
  EXPECT_FALSE(discoverReports(folder.path() / "notes.txt", files, console));
  EXPECT_EQ(files.count(), 0);
  console.lines.clear();
  discoverReports(folder.path() / "missing", files, console);
  EXPECT_EQ(console.lines, (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace obleg::analyzer
