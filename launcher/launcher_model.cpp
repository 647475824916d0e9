#include "launcher/launcher_model.h"

namespace obleg {

EnabledStates LauncherModel::updateEnabledStates() {
  if (!mode_) mode_ = AnalysisMode::single;
  const bool single = *mode_ == AnalysisMode::single;
  return EnabledStates{single, !single};
}

void LauncherModel::addLink(std::string text) {
  links_.insert(links_.begin(), std::move(text));
}

void LauncherModel::removeLink(std::optional<std::size_t> selected) {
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

}  // namespace obleg
