/*
 * Holds what the launcher's controls hold: the chosen mode, the links and the folder and checkbox
 * choices. From these it derives which controls are enabled and the AnalysisRequest handed to the
 * analysis.
 */
#include "launcher/launcher_model.h"

namespace obleg::launcher {

EnabledStates LauncherModel::updateEnabledStates() {
  // An unset mode is stored as single here, so the first refresh enables the single-report
  // controls; request() also falls back to single but stores nothing.
  if (!mode_) mode_ = AnalysisMode::single;
  const bool single = *mode_ == AnalysisMode::single;
  return EnabledStates{single, !single, !chroniclePage_.empty()};
}

void LauncherModel::addLink(std::string text) {
  // New links go to the front, so the newest is shown first: pasting "a\nb" lists b above a.
  links_.insert(links_.begin(), std::move(text));
}

std::vector<std::string> splitPastedLinks(std::string_view pasted) {
  std::vector<std::string> links;
  while (!pasted.empty()) {
    // Either CR or LF ends a line, so "a\r\nb" yields an empty line between them, which is
    // skipped.
    const size_t end = pasted.find_first_of("\r\n");
    std::string_view line = pasted.substr(0, end);
    pasted = end == std::string_view::npos ? std::string_view() : pasted.substr(end + 1);
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    // Spaces and tabs are trimmed from both ends, so " x \t" becomes "x".
    line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    links.emplace_back(line);
  }
  return links;
}

std::size_t LauncherModel::addPastedLinks(std::string_view pasted) {
  const std::vector<std::string> links = splitPastedLinks(pasted);
  for (const std::string& link : links) addLink(link);
  return links.size();
}

void LauncherModel::removeLink(std::optional<std::size_t> selected) {
  // With no selection, or an index past the end, the list is left unchanged.
  if (!selected || *selected >= links_.size()) return;
  links_.erase(links_.begin() + static_cast<std::ptrdiff_t>(*selected));
}

AnalysisRequest LauncherModel::request() const {
  AnalysisRequest request;
  request.mode = mode_.value_or(AnalysisMode::single);
  request.singleLink = singleLink_;
  request.listedLinks = links_;
  request.folderText = folderText_;
  request.showVideo = showVideo_;
  request.showReport = showReport_;
  return request;
}

}  // namespace obleg::launcher
