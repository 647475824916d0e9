#include "launcher/base_folder.h"

namespace obleg {

namespace {

// "/home/ala/" and "/home/ala" name the same folder; the text is compared
// without its trailing separators.
std::string withoutTrailingSeparators(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

std::string withTrailingSeparator(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string baseFolder(const FolderSetting& setting) {
  const std::string current = withoutTrailingSeparators(setting.currentFolder);
  const bool startedFromHomeOrTemp =
      (!setting.homeFolder.empty() && current == withoutTrailingSeparators(setting.homeFolder)) ||
      (!setting.tempFolder.empty() && current == withoutTrailingSeparators(setting.tempFolder));
  return withTrailingSeparator(startedFromHomeOrTemp ? setting.programFolder : current);
}

}  // namespace obleg
