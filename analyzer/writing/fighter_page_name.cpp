#include "analyzer/writing/fighter_page_name.h"

#include <algorithm>
#include <array>

#include "analyzer/base/report_text.h"
#include "platform/file_system.h"

namespace obleg::analyzer {

namespace {

bool isWindowsDeviceName(std::string_view base) {
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  std::string upper(base);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  static constexpr std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
  for (std::string_view name : kPlain) {
    if (upper == name) return true;
  }
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace

std::string fighterPageName(std::string_view nick, int race) {
  if (nick.empty()) return "_" + std::to_string(race + 1);
  if (nick.find_first_not_of('.') == std::string_view::npos) return std::string(nick.size(), '_');
  std::string name = heldTextToUtf8(nick);
  for (char& c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) {
      c = '_';
      continue;
    }
    switch (c) {
      case '\\': case '/': case ':': case '*': case '?':
      case '"': case '<': case '>': case '|':
        c = '_';
        break;
      default:
        break;
    }
  }
  const size_t dot = std::min(name.find('.'), name.size());
  if (isWindowsDeviceName(std::string_view(name).substr(0, dot))) name.insert(dot, "_");
  return name;
}

std::filesystem::path fighterPagePath(const OutputSet& outputs, std::string_view nick, int race) {
  return outputs.fighterFolder / platform::pathFromUtf8(fighterPageName(nick, race) + ".html");
}

std::string fighterPageHref(const OutputSet& outputs, std::string_view nick, int race) {
  return "gracze_" + outputs.runNameText + "/" + hrefOfFileName(fighterPageName(nick, race)) +
         ".html";
}

std::string fighterLinkText(std::string_view nick, int race) {
  if (nick.empty()) return "(bez nicku " + std::to_string(race + 1) + ")";
  return htmlText(nick);
}

}  // namespace obleg::analyzer
