#include "analyzer/writing/summary_head.h"

#include <gtest/gtest.h>

#include "analyzer/writing/page_frame.h"
#include "analyzer/writing/script_text.h"
#include "analyzer/writing/site_scripts.h"
#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

const std::string kDocumentType =
    "<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN' "
    "'http://www.w3.org/TR/html4/loose.dtd'><html lang='pl'>\r\n<head>\r\n"
    "  <meta http-equiv='Content-type' content='text/html; charset=iso-8859-2'>\r\n"
    "  <meta name='viewport' content='width=device-width, initial-scale=1'>";

// Everything of the head the page fixes, before and after our own script.
std::string headStart(const std::string& name) {
  return kDocumentType + "\r\n" +
         "  <meta name='Description' content=' [wstaw tu opis strony] '>\r\n"
         "  <meta name='Keywords' content=' [wstaw tu slowa kluczowe] '>\r\n"
         "  <meta name='Author' content=' [dane autora] '>\r\n"
         "  <meta name='Generator' content='Vorn2'>\r\n"
         "\r\n <title>Analiza obl\xEA\xBF" "e\xF1 " + name + ".</title>\r\n"
         "\r\n  <link rel='stylesheet' href='styl1.css' type='text/css'>\r\n\r\n"
         "<script type='text/javascript'>";
}

std::string headEnd(const std::string& name, const std::string& today) {
  return "}());\r\n</script>\r\n"
         "</head>\r\n<body>\r\n"
         "<div class='moj_nor'>Statystyka z obl\xEA\xBF" "e\xF1, data wygenerowania: " + today +
         "<br><br>\r\n"
         "Tabelka odznacze\xF1 -> <a href='#tabelka_top'>kliknij</a> <-<br>\r\n"
         "Ko\xF1" "cowe podsumowanie graczy -> <a href='#Pods_graczy'>kliknij</a> <-<br>\r\n"
         "Mega tabelka z danymi z obl\xEA\xBF" "e\xF1 -> <a href='tabela_" + name +
         ".csv'>kliknij</a> <-<br>\r\n"
         "</div>\r\n";
}

TEST(SummaryHead, DocumentTypeLanguageCharsetAndViewport) {
  // The 192-byte literal of old with the page's language and the viewport line added.
  EXPECT_EQ(kDocumentType.size(), 192u + 10 + 72);
  EXPECT_EQ(documentTypeAndCharset(), kDocumentType);
}

TEST(SummaryHead, FixedPartsAroundTheFloatingHeaderScript) {
  struct Case {
    std::string folderName;  // as the file system spells it
    std::string nameText;    // as the page shows it
  };
  const Case cases[] = {{"abc", "abc"}, {"", ""}, {"\xC5\x9Bl\xC4\x85sk", "\xB6l\xB1sk"}};
  for (const Case& c : cases) {
    TempFolder folder;
    const OutputSet outputs = makeOutputSet(folder.path(), c.folderName);
    platform::DiskOutputFiles files;
    ASSERT_TRUE(writeSummaryHead(files, outputs, "03-07-2024"));
    const std::string page = TempFolder::read(folder.path() / ("raport_" + c.folderName + ".html"));
    const std::string start = headStart(c.nameText);
    const std::string end = headEnd(c.nameText, "03-07-2024");
    ASSERT_GT(page.size(), start.size() + end.size());
    EXPECT_EQ(page.substr(0, start.size()), start);
    EXPECT_EQ(page.substr(page.size() - end.size()), end);

    const std::string script = page.substr(start.size(), page.size() - start.size() - end.size());
    for (const char* name : {"tableWithFloatingHeader", "divTableWithFloatingHeader",
                             "tableFloatingHeaderOriginal", "'scroll'", "'resize'"}) {
      EXPECT_NE(script.find(name), std::string::npos) << name;
    }
    // The page asks nothing of the network: no other script, style or address.
    for (const char* outside : {"src=", "http:", "https:", "//ajax", "@import"}) {
      EXPECT_EQ(page.find(outside, start.size()), std::string::npos) << outside;
    }
    for (unsigned char byte : page) ASSERT_TRUE(byte != 0x9C && byte != 0xB9) << "unrecoded letter";
    // The script is the generated table ids and site/summary_tables.js with
    // CR LF line ends, in ASCII, so that neither the page's charset nor its
    // recoding can change it.
    const std::string scripts =
        withCrLf(summaryTableIdsScript()) + withCrLf(summaryTablesScript());
    EXPECT_EQ(script, "\r\n" + scripts.substr(0, script.size() - 2));
    for (unsigned char byte : script) ASSERT_LT(byte, 0x80) << "non-ASCII byte in the script";
  }
}

TEST(SummaryHead, StyleSheetFromTheCurrentFolderElseTheProgramFolderElseBuiltIn) {
  TempFolder folder;
  const auto here = folder.path() / "here";
  const auto program = folder.path() / "program";
  const auto reports = folder.path() / "reports";
  std::filesystem::create_directories(here);
  std::filesystem::create_directories(reports);
  folder.write("program/styl1.css", "program's");
  folder.write("reports/styl1.css", "old");
  const OutputSet outputs = makeOutputSet(reports, "reports");
  platform::DiskOutputFiles files;

  EXPECT_EQ(copyStyleSheet(files, outputs, here, program), StyleSheetCopy::kCopied);
  EXPECT_EQ(TempFolder::read(reports / "styl1.css"), "program's");

  folder.write("here/styl1.css", "current");
  EXPECT_EQ(copyStyleSheet(files, outputs, here, program), StyleSheetCopy::kCopied);
  EXPECT_EQ(TempFolder::read(reports / "styl1.css"), "current");

  // Started inside the report folder: the sheet is already where it belongs.
  EXPECT_EQ(copyStyleSheet(files, outputs, reports, program), StyleSheetCopy::kCopied);
  EXPECT_EQ(TempFolder::read(reports / "styl1.css"), "current");

  // Neither beside the program nor here: the sheet the program carries, which
  // is the one in the sources.
  EXPECT_EQ(copyStyleSheet(files, outputs, folder.path() / "none", folder.path() / "none"),
            StyleSheetCopy::kBuiltIn);
  const auto source = std::filesystem::path(OBLEG_SOURCE_DIR) / "analyzer/writing/styl1.css";
  EXPECT_EQ(TempFolder::read(reports / "styl1.css"), TempFolder::read(source));
  EXPECT_EQ(copyStyleSheet(files, outputs, folder.path() / "none", folder.path() / "none"),
            StyleSheetCopy::kBuiltIn);  // replacing the one written before

  std::filesystem::remove(reports / "styl1.css");
  std::filesystem::create_directories(reports / "styl1.css");  // cannot be written
  EXPECT_EQ(copyStyleSheet(files, outputs, folder.path() / "none", folder.path() / "none"),
            StyleSheetCopy::kFailed);
}

}  // namespace
}  // namespace obleg::analyzer
