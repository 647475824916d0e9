// One input of the report page fuzz target, run through the analyzer's entry
// exactly as `oblegstat t1 nc o1 o2 o3 FOLDER` runs it, with the properties every
// run must keep beyond "no crash": it ends with exit code 0, writes nothing
// outside the report folder, its output folders and the trash folder, leaves
// the reports as they were and every page it wrote whole. Shared by the fuzz
// target and the unit tests that replay its inputs.
//
// Input: one flag byte, then the page.
//   bit 0  short report (t2) instead of the full one
//   bit 1  a sound report (1.htm) comes before the page, so that the page meets
//          a remembered siege (duplicate check) and a run already under way
//   bit 2  the page stands twice (2.htm and 3.htm): the second is a duplicate
//          when the first was accepted
//   bit 3  four threads read the reports ahead instead of one (OBLEGSTAT_THREADS)
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "analyzer/base/encoding.h"
#include "analyzer/base/report_text.h"
#include "analyzer/reading/fighter_cards.h"
#include "analyzer/reading/header.h"
#include "analyzer/reading/line_reader.h"
#include "analyzer/run/entry.h"
#include "analyzer/run/thread_count.h"
#include "platform/console.h"

namespace obleg::page_run {

namespace fs = std::filesystem;

inline constexpr std::string_view kRunName = "raporty";

struct Input {
  bool shortReport = false;
  int threads = 1;
  std::map<std::string, std::string> pages;  // file name -> bytes
};

inline std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline Input decodeInput(std::string_view data, const std::string& soundReport) {
  Input input;
  if (data.empty()) return input;
  const auto flags = static_cast<uint8_t>(data[0]);
  const std::string page(data.substr(1));
  input.shortReport = (flags & 1) != 0;
  input.threads = (flags & 8) != 0 ? 4 : 1;
  if (flags & 2) input.pages["1.htm"] = soundReport;
  input.pages["2.htm"] = page;
  if (flags & 4) input.pages["3.htm"] = page;
  return input;
}

// Checks one folder level: the first entry whose name is not allowed, or
// which is a folder where only files may stand; empty when all is well.
inline std::string strayEntry(const fs::path& folder, const std::set<std::string>& allowed,
                              bool filesOnly = false) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return "missing folder " + folder.string();
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (filesOnly && !entry.is_regular_file()) return "not a file: " + entry.path().string();
    if (!allowed.empty() && !allowed.contains(name)) return "written: " + entry.path().string();
  }
  return "";
}

// The first page of the folder that does not end with its foot; empty when none.
inline std::string unfinishedPage(const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".html") continue;
    if (!readBytes(entry.path()).ends_with("</html>\r\n")) {
      return "unfinished: " + entry.path().string();
    }
  }
  return "";
}

// The nicks of a report page as the analyzer holds them once read, side 0
// then side 1 in card order.
inline std::vector<std::string> heldNicks(std::string text) {
  analyzer::utf8PolishToIsoInPlace(text);
  analyzer::LineReader reader(text);
  analyzer::SiegeReport siege;
  platform::NullConsole console;
  analyzer::readHeader(reader, siege, console);
  analyzer::readClanNames(reader, siege);
  analyzer::readFighterLists(reader, siege);
  std::vector<std::string> nicks;
  for (const analyzer::SiegeSide& side : siege.sides) {
    for (const analyzer::Participant& fighter : side.fighters) nicks.push_back(fighter.name);
  }
  return nicks;
}

// Whether the siege page `page` names the report's fighters as they were
// read: its fighters' table has one row per card, in card order, whose nick
// cell holds no markup and reads back (decoded as report text is) as the
// nick, with the bytes the page's recoding gives to A5 and B9. The first
// difference, or empty.
inline std::string namesReadBack(const std::string& page, const std::string& report) {
  const std::vector<std::string> nicks = heldNicks(report);
  size_t at = page.find("<td colspan='17'>Statystyki graczy z obl");
  if (at == std::string::npos) return "no fighters' table";
  at = page.find("\r\n", page.find("\r\n", at) + 2) + 2;  // past the title and header rows
  for (size_t i = 0;; ++i) {
    const size_t end = page.find("\r\n", at);
    const std::string_view row(page.data() + at, end - at);
    if (!row.starts_with("<tr><td>")) {
      return i == nicks.size() ? "" : "rows: " + std::to_string(i) + ", cards: " +
                                          std::to_string(nicks.size());
    }
    if (i >= nicks.size()) return "more rows than cards";
    const std::string_view cell = row.substr(8, row.find("</td>") - 8);
    if (cell.find_first_of("<>") != std::string_view::npos) {
      return "markup in a nick cell: " + std::string(cell);
    }
    std::string expected = nicks[i];
    for (char& c : expected) {
      if (c == '\xA5') c = '\xA1';
      if (c == '\xB9') c = '\xB1';
    }
    if (analyzer::decodeReportText(cell) != expected) {
      return "nick " + expected + " reads back as " + std::string(cell);
    }
    at = end + 2;
  }
}

// `base` is an empty folder; the run's current folder becomes base/cwd and its
// report folder base/root/raporty, beside base/root/trash. The first property
// the run broke, or empty.
inline std::string runAndCheck(const fs::path& base, const Input& input) {
  const fs::path workDir = base / "cwd";
  const fs::path root = base / "root";
  const fs::path reports = root / kRunName;
  fs::create_directories(workDir);
  fs::create_directories(reports);
  fs::create_directories(root / "trash");
  for (const auto& [file, bytes] : input.pages) {
    std::ofstream(reports / file, std::ios::binary) << bytes;
  }

  const fs::path previousFolder = fs::current_path();
  fs::current_path(workDir);
  platform::NullConsole console;
  const std::vector<std::string> args = {input.shortReport ? "t2" : "t1", "nc", "o1", "o2",
                                         "o3", reports.string()};
  // Read when the run starts; the run's own threads have ended when it returns.
  ::setenv(analyzer::kThreadCountVariable, std::to_string(input.threads).c_str(), 1);
  const int exitCode = analyzer::runEntry(args, console);
  fs::current_path(previousFolder);
  if (exitCode != 0) return "exit code " + std::to_string(exitCode);

  // Nothing beside the report folder and the trash, nothing in the current folder.
  std::string stray = strayEntry(base, {"cwd", "root"});
  if (stray.empty() && !fs::is_empty(workDir)) stray = "written into the current folder";
  // The archive's chronicle lies beside the war folder; its journal never stays.
  if (stray.empty()) stray = strayEntry(root, {std::string(kRunName), "trash", "kronika.sqlite",
                                                       "kronika.html", "kronika", "kronika.json"});
  if (!stray.empty()) return stray;

  const std::string name(kRunName);
  std::set<std::string> inReports = {"raport_" + name + ".html", "tabela_" + name + ".csv",
                                     "dane_" + name + ".json", "styl1.css", "gracze_" + name, "oblegi_" + name,
                                     "inne_" + name, "graficzne_" + name};
  std::set<std::string> sieges;
  std::set<std::string> replays;
  for (const auto& [file, bytes] : input.pages) {
    inReports.insert(file);
    const std::string reportBase = file.substr(0, file.find('.'));
    sieges.insert(reportBase + ".html");
    replays.insert(reportBase + ".zrd");
    replays.insert(reportBase + ".html");  // the replay's page for the browser
    if (readBytes(reports / file) != bytes) return "report changed: " + file;
  }
  for (const std::string& problem :
       {strayEntry(reports, inReports), strayEntry(reports / ("oblegi_" + name), sieges, true),
        strayEntry(reports / ("graficzne_" + name), replays, true),
        strayEntry(reports / ("inne_" + name), {"klany.html", "spos.txt"}, true),
        strayEntry(reports / ("gracze_" + name), {}, true)}) {
    if (!problem.empty()) return problem;
  }
  // A siege page written for the page names its fighters as they were read.
  const fs::path siegePage = reports / ("oblegi_" + name) / "2.html";
  if (fs::exists(siegePage)) {
    const std::string problem = namesReadBack(readBytes(siegePage), input.pages.at("2.htm"));
    if (!problem.empty()) return "2.html: " + problem;
  }
  if (input.shortReport && !fs::is_empty(reports / ("gracze_" + name))) {
    return "fighter pages left in a short report";
  }
  for (const std::string_view folder : {"", "oblegi_", "gracze_", "inne_"}) {
    const fs::path pages = folder.empty() ? reports : reports / (std::string(folder) + name);
    const std::string problem = unfinishedPage(pages);
    if (!problem.empty()) return problem;
  }
  // The trash receives copies of dropped reports, nothing else.
  for (const fs::directory_entry& entry : fs::directory_iterator(root / "trash")) {
    const auto page = input.pages.find(entry.path().filename().string());
    if (page == input.pages.end()) return "unexpected in the trash: " + entry.path().string();
    if (readBytes(entry.path()) != page->second) return "trash copy differs: " + page->first;
  }
  return "";
}

}  // namespace obleg::page_run
