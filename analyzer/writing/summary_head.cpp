#include "analyzer/writing/summary_head.h"

#include <optional>
#include <string>
#include <string_view>

#include "analyzer/base/polish_literal.h"
#include "analyzer/writing/built_in_style_sheet.h"
#include "analyzer/writing/page_frame.h"
#include "analyzer/writing/script_text.h"
#include "analyzer/writing/site_scripts.h"
#include "platform/file_system.h"

namespace obleg::analyzer {

bool writeSummaryHead(const OutputSet& outputs, std::string_view todayText) {
  platform::OutputFile page;
  if (!openPage(page, outputs.summaryPage, platform::OutputFile::Mode::kCreate)) return false;
  const std::string& name = outputs.runNameText;
  page.writeLine(documentTypeAndCharset());
  page.writeLine(metaBlock());
  std::string title = "\r\n <title>";
  title += "Analiza oblężeń "_cp1250;
  title += name;
  title += ".</title>";
  page.writeLine(title);
  page.writeLine("\r\n  <link rel='stylesheet' href='styl1.css' type='text/css'>\r\n");
  // Nothing is loaded from the network: opening the page from the disk tells
  // no one about it and does not wait for an answer. Our own script
  // (site/summary_tables.js) is all the page runs: floating header rows,
  // sorting, filters, medal winners, the replay links.
  page.writeLine("<script type='text/javascript'>\r\n" + withCrLf(summaryTablesScript()) +
                 "</script>");
  page.writeLine("</head>\r\n<body>");
  std::string intro = "<div class='moj_nor'>";
  intro += "Statystyka z oblężeń, data wygenerowania: "_cp1250;
  intro += todayText;
  intro += "<br><br>\r\n";
  intro += "Tabelka odznaczeń -> <a href='#tabelka_top'>kliknij</a> <-<br>\r\n"_cp1250;
  intro += "Końcowe podsumowanie graczy -> <a href='#Pods_graczy'>kliknij</a> <-<br>\r\n"_cp1250;
  intro += "Mega tabelka z danymi z oblężeń -> <a href='tabela_"_cp1250;
  intro += name;
  intro += ".csv'>kliknij</a> <-<br>\r\n</div>";
  page.writeLine(intro);
  return page.close();
}

namespace {

// Written as the run's other outputs are, so that a link planted in the
// report folder under the sheet's name is not written through.
bool writeStyleSheet(const OutputSet& outputs, std::string_view bytes) {
  platform::OutputFile sheet;
  if (!sheet.open(outputs.styleSheet, platform::OutputFile::Mode::kCreate)) return false;
  sheet.write(bytes);
  return sheet.close();
}

}  // namespace

StyleSheetCopy copyStyleSheet(const OutputSet& outputs, const std::filesystem::path& currentFolder,
                              const std::filesystem::path& programFolder) {
  for (const std::filesystem::path& folder : {currentFolder, programFolder}) {
    const std::filesystem::path source = folder / "styl1.css";
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_regular_file(source, error)) continue;
    // Run inside the report folder, the sheet is its own copy already.
    if (std::filesystem::equivalent(source, outputs.styleSheet, error)) return StyleSheetCopy::kCopied;
    const std::optional<std::string> bytes = platform::readWholeFile(source);
    return bytes && writeStyleSheet(outputs, *bytes) ? StyleSheetCopy::kCopied
                                                     : StyleSheetCopy::kFailed;
  }
  return writeStyleSheet(outputs, builtInStyleSheet()) ? StyleSheetCopy::kBuiltIn
                                                       : StyleSheetCopy::kFailed;
}

}  // namespace obleg::analyzer
