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

bool writeSummaryHead(platform::OutputFiles& files, const OutputSet& outputs,
                      std::string_view todayText) {
  platform::OutputStream page =
      openPage(files, outputs.summaryPage, platform::OutputFile::Mode::kCreate);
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
  // sorting, filters, medal winners, the replay links. Ahead of it, the ids of
  // the closing tables it finds, generated from summary_table_ids.h.
  page.writeLine("<script type='text/javascript'>\r\n" + withCrLf(summaryTableIdsScript()) +
                 withCrLf(summaryTablesScript()) + "</script>");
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

StyleSheetCopy copyStyleSheet(platform::OutputFiles& files, const OutputSet& outputs,
                              const std::filesystem::path& currentFolder,
                              const std::filesystem::path& programFolder) {
  for (const std::filesystem::path& folder : {currentFolder, programFolder}) {
    const std::filesystem::path source = folder / "styl1.css";
    if (folder.empty() || !platform::isRegularFile(source)) continue;
    // Run inside the report folder, the sheet is its own copy already.
    std::error_code error;
    if (std::filesystem::equivalent(source, outputs.styleSheet, error)) return StyleSheetCopy::kCopied;
    // A style sheet is a few kilobytes: read whole, it is written like every
    // other output.
    const std::optional<std::string> sheet = platform::readWholeFile(source);
    return sheet && files.writeFile(outputs.styleSheet, *sheet) ? StyleSheetCopy::kCopied
                                                                : StyleSheetCopy::kFailed;
  }
  return files.writeFile(outputs.styleSheet, builtInStyleSheet()) ? StyleSheetCopy::kBuiltIn
                                                                   : StyleSheetCopy::kFailed;
}

}  // namespace obleg::analyzer
