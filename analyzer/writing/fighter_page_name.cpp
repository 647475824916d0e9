/*
 * Turns a held nick and race into a fighter page's file name, then builds the page path, the link
 * and the link text. Path and link both come from fighterPageName, so they name the same file.
 */
#include "analyzer/writing/fighter_page_name.h"

#include <algorithm>

#include "analyzer/base/report_text.h"
#include "platform/file_system.h"

namespace obleg::analyzer {

std::string fighterPageName(std::string_view nick, int race) {
  if (nick.empty()) return "_" + std::to_string(race + 1);
  // This is tested before any mapping, so "." and ".." become "_" and "__" and never name the
  // folder itself or its parent.
  if (nick.find_first_not_of('.') == std::string_view::npos) return std::string(nick.size(), '_');
  std::string name = heldTextToUtf8(nick);
  platform::replaceForbiddenFileNameCharacters(name);
  // Only the part before the first dot is checked, or the whole name if it has no dot, so
  // "nul.txt" becomes "nul_.txt".
  const size_t dot = std::min(name.find('.'), name.size());
  if (platform::isWindowsDeviceName(std::string_view(name).substr(0, dot))) name.insert(dot, "_");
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
