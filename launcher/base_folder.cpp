#include "launcher/base_folder.h"

#include <filesystem>

#include "platform/file_system.h"

namespace obleg::launcher {

namespace {

// "/home/ala/" and "/home/ala" name the same folder; the text is compared
// without its trailing separators.
std::string withoutTrailingSeparators(std::string folder) {
  while (folder.size() > 1 && platform::isPathSeparator(folder.back())) folder.pop_back();
  return folder;
}

}  // namespace

std::string withTrailingSeparator(std::string folder) {
  if (folder.empty() || !platform::isPathSeparator(folder.back())) {
    folder += platform::kPathSeparator;
  }
  return folder;
}

namespace {

// Compared by text, without trailing separators; an empty text names no folder.
bool sameFolder(const std::string& current, const std::string& other) {
  return !other.empty() && current == withoutTrailingSeparators(other);
}

bool startedFromProgramFolder(const FolderSetting& setting) {
  return sameFolder(withoutTrailingSeparators(setting.currentFolder), setting.programFolder);
}

}  // namespace

std::string baseFolder(const FolderSetting& setting) {
  const std::string current = withoutTrailingSeparators(setting.currentFolder);
  const bool elsewhere = sameFolder(current, setting.homeFolder) ||
                         sameFolder(current, setting.tempFolder) ||
                         startedFromProgramFolder(setting);
  if (!elsewhere) return withTrailingSeparator(current);
  return withTrailingSeparator(setting.dataFolder.empty() ? setting.programFolder
                                                          : setting.dataFolder);
}

std::string startingReportFolder(const FolderSetting& setting, const std::string& base) {
  return startedFromProgramFolder(setting) ? base : withTrailingSeparator(setting.currentFolder);
}

std::string writableBaseFolder(const std::string& preferred, const std::string& fallback) {
  const std::filesystem::path probe = platform::pathFromUtf8(preferred) / "temp";
  // An existing "temp" counts only when the user can write into it: root may
  // have left one in a system folder by starting the launcher there.
  if (platform::isFolder(probe)) {
    if (platform::canWriteInto(probe)) return preferred;
  } else if (platform::createFolder(probe)) {
    // Made and taken away again: starting the launcher leaves nothing behind.
    platform::removePath(probe);
    return preferred;
  }
  platform::createFolders(platform::pathFromUtf8(fallback));
  return fallback;
}

}  // namespace obleg::launcher
