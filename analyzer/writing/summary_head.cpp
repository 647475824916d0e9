#include "analyzer/writing/summary_head.h"

#include <string>

#include "analyzer/base/polish_literal.h"
#include "analyzer/writing/page_frame.h"
#include "platform/file_system.h"

namespace obleg {

namespace {

// Keeps the column header row of every long table in view while the reader
// scrolls through it. The ready handler below wraps each table, puts a hidden
// clone of its header row (row 1; row 0 is the title) in front of it, and
// this function shows the clone at the top of the visible part of the table.
constexpr std::string_view kFloatingHeaderScript =
    "<script type='text/javascript'>\r\n"
    "function UpdateTableHeaders() {\r\n"
    "  var scrollTop = window.pageYOffset || document.documentElement.scrollTop || 0;\r\n"
    "  var wrappers = document.querySelectorAll('div.divTableWithFloatingHeader');\r\n"
    "  for (var w = 0; w < wrappers.length; w++) {\r\n"
    "    var wrapper = wrappers[w];\r\n"
    "    var floating = wrapper.querySelector('tr.tableFloatingHeader');\r\n"
    "    var original = wrapper.querySelector('tr.tableFloatingHeaderOriginal');\r\n"
    "    if (!floating || !original) continue;\r\n"
    "    var top = wrapper.getBoundingClientRect().top + scrollTop;\r\n"
    "    var height = wrapper.offsetHeight;\r\n"
    "    if (scrollTop > top && scrollTop < top + height) {\r\n"
    "      floating.style.visibility = 'visible';\r\n"
    "      var limit = height - floating.offsetHeight;\r\n"
    "      floating.style.top = Math.min(scrollTop - top, limit) + 'px';\r\n"
    "      var from = original.children;\r\n"
    "      var to = floating.children;\r\n"
    "      for (var c = 0; c < from.length && c < to.length; c++) {\r\n"
    "        to[c].style.width = window.getComputedStyle(from[c]).width;\r\n"
    "      }\r\n"
    "      floating.style.width = wrapper.offsetWidth + 'px';\r\n"
    "    } else {\r\n"
    "      floating.style.visibility = 'hidden';\r\n"
    "      floating.style.top = '0px';\r\n"
    "    }\r\n"
    "  }\r\n"
    "}";

constexpr std::string_view kReadyHandler =
    "document.addEventListener('DOMContentLoaded', function () {\r\n"
    "  var tables = document.querySelectorAll('table.tableWithFloatingHeader');\r\n"
    "  for (var t = 0; t < tables.length; t++) {\r\n"
    "    var table = tables[t];\r\n"
    "    var wrapper = document.createElement('div');\r\n"
    "    wrapper.className = 'divTableWithFloatingHeader';\r\n"
    "    wrapper.style.position = 'relative';\r\n"
    "    table.parentNode.insertBefore(wrapper, table);\r\n"
    "    wrapper.appendChild(table);\r\n"
    "    if (table.rows.length < 2) continue;\r\n"
    "    var original = table.rows[1];\r\n"
    "    var floating = original.cloneNode(true);\r\n"
    "    original.parentNode.insertBefore(floating, original);\r\n"
    "    floating.className = 'tableFloatingHeader';\r\n"
    "    floating.style.position = 'absolute';\r\n"
    "    floating.style.top = '0px';\r\n"
    "    floating.style.left = table.offsetLeft + 'px';\r\n"
    "    floating.style.visibility = 'hidden';\r\n"
    "    original.className = 'tableFloatingHeaderOriginal';\r\n"
    "  }\r\n"
    "  UpdateTableHeaders();\r\n"
    "  window.addEventListener('scroll', UpdateTableHeaders);\r\n"
    "  window.addEventListener('resize', UpdateTableHeaders);\r\n"
    "});\r\n"
    "</script>";

}  // namespace

std::string_view scriptLibraryAddress() {
  return "https://ajax.googleapis.com/ajax/libs/jquery/1.4.2/jquery.min.js";
}

bool writeSummaryHead(const OutputSet& outputs, std::string_view todayText) {
  OutputFile page;
  if (!openPage(page, outputs.summaryPage, OutputFile::Mode::kCreate)) return false;
  const std::string& name = outputs.runNameText;
  page.writeLine(documentTypeAndCharset());
  page.writeLine(metaBlock());
  std::string title = "\r\n <title>";
  title += "Analiza oblężeń "_cp1250;
  title += name;
  title += ".</title>";
  page.writeLine(title);
  page.writeLine("\r\n  <link rel='stylesheet' href='styl1.css' type='text/css'>\r\n");
  page.writeLine("\r\n<script type='text/javascript' src='" + std::string(scriptLibraryAddress()) +
                 "'></script>");
  page.writeLine(kFloatingHeaderScript);
  page.writeLine("");
  page.writeLine(kReadyHandler);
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

StyleSheetCopy copyStyleSheet(const OutputSet& outputs, const std::filesystem::path& currentFolder,
                              const std::filesystem::path& programFolder) {
  for (const std::filesystem::path& folder : {currentFolder, programFolder}) {
    const std::filesystem::path source = folder / "styl1.css";
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_regular_file(source, error)) continue;
    return copyFileReplacing(source, outputs.styleSheet) ? StyleSheetCopy::kCopied
                                                         : StyleSheetCopy::kFailed;
  }
  return StyleSheetCopy::kNotFound;
}

}  // namespace obleg
