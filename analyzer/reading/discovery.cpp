#include "analyzer/reading/discovery.h"

#include <limits>
#include <string_view>
#include <vector>

#include "analyzer/base/text_functions.h"
#include "analyzer/base/sort.h"
#include "analyzer/base/number_text.h"
#include "platform/codepage.h"
#include "platform/file_system.h"

namespace obleg::analyzer {

namespace {

// The listing pattern "*.htm*": ".htm" anywhere in the name, in any case.
bool matchesPagePattern(std::string_view name) {
  for (size_t i = 0; i + 4 <= name.size(); ++i) {
    if (name[i] != '.') continue;
    const std::string_view rest = name.substr(i + 1, 3);
    bool same = true;
    for (size_t k = 0; k < 3; ++k) {
      const char c = rest[k];
      const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      same = same && lower == "htm"[k];
    }
    if (same) return true;
  }
  return false;
}

// The summary page, the CSV table and working copies live in the same folder.
bool isOwnOutput(std::string_view name) {
  return name.find("raport") != std::string_view::npos ||
         name.find("tabela") != std::string_view::npos ||
         name.find("iso_") != std::string_view::npos;
}

bool isReportName(std::string_view name) { return matchesPagePattern(name) && !isOwnOutput(name); }

// Positions into `keys` in ascending key order. The ranking routine leaves
// equal keys in an order that depends on the whole array, and reports have
// always been ordered with a placeholder at the front whose key sorts before
// every real one: it is sorted the same way here and then dropped, so that
// reports with equal numbers keep their order.
std::vector<int64_t> processingOrder(const std::vector<int64_t>& keys) {
  std::vector<int64_t> sorted{std::numeric_limits<int64_t>::min()};
  std::vector<int64_t> positions{-1};
  for (size_t i = 0; i < keys.size(); ++i) {
    sorted.push_back(keys[i]);
    positions.push_back(static_cast<int64_t>(i));
  }
  sortWithCompanion(sorted, positions);
  return std::vector<int64_t>(positions.begin() + 1, positions.end());
}

}  // namespace

bool discoverReports(const std::filesystem::path& folder, ReportFileList& files,
                     platform::Console& console) {
  files = ReportFileList();
  const std::optional<platform::FolderFiles> listed = platform::listFolderFiles(folder);
  const platform::FolderFiles found = listed.value_or(platform::FolderFiles{});
  for (const std::string& name : found.files) {
    if (!isReportName(name)) continue;
    const auto n = static_cast<int64_t>(files.names.size());
    int64_t key = readIntDown(name);
    if (key == 0) key = n + 1;  // the 1-based listing position
    files.names.push_back(name);
    files.keys.push_back(key);
    console.line("'" + platform::utf8ToIso(name) + "' - " + intText(key));
  }
  // A link may lead anywhere (a shared archive can hold one to any file of
  // whoever analyses it): it is not read, and the run says so.
  for (const std::string& name : found.links) {
    if (!isReportName(name)) continue;
    console.line("Pomijam dowiazanie symboliczne: '" + platform::utf8ToIso(name) + "'");
    console.noteFailure();
  }
  files.order = processingOrder(files.keys);
  console.line("");
  return listed.has_value();
}

}  // namespace obleg::analyzer
