#include "analyzer/run/report_folder.h"

#include "platform/codepage.h"
#include "platform/file_system.h"

namespace obleg::analyzer {

namespace {

// 1-based position of the last separator; the length of the text when there
// is none or the only one is the first character.
size_t lastSeparator(std::string_view text) {
  size_t last = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (platform::isPathSeparator(text[i])) last = i + 1;
  }
  return last <= 1 ? text.size() : last;
}

}  // namespace

ReportFolder deriveReportFolder(std::string_view chosen, platform::Console& console) {
  const size_t l = lastSeparator(chosen);
  console.line("robimy - " + platform::utf8ToIso(chosen));
  const std::string_view folder = chosen.substr(0, l == 0 ? 0 : l - 1);
  size_t k = lastSeparator(folder);
  if (k < 1) k = l;
  ReportFolder result;
  // Q from position K + 1, L - K - 1 characters long (nothing when negative).
  if (l > k + 1) result.name = std::string(folder.substr(k, l - k - 1));
  result.path = platform::pathFromUtf8(folder);
  console.line("Lokalizacja katalogu: '" + platform::utf8ToIso(folder) + "'");
  console.line("Nazwa katalogu: '" + platform::utf8ToIso(result.name) + "'");
  return result;
}

}  // namespace obleg::analyzer
