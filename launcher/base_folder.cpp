#include "launcher/base_folder.h"

#include <filesystem>
#include <system_error>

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
  namespace fs = std::filesystem;
  const fs::path probe = platform::pathFromUtf8(preferred) / "temp";
  std::error_code error;
  // An existing "temp" counts only when the user can write into it: root may
  // have left one in a system folder by starting the launcher there.
  if (fs::is_directory(probe, error)) {
    if (platform::canWriteInto(probe)) return preferred;
  } else if (fs::create_directory(probe, error)) {
    // Made and taken away again: starting the launcher leaves nothing behind.
    fs::remove(probe, error);
    return preferred;
  }
  fs::create_directories(platform::pathFromUtf8(fallback), error);
  return fallback;
}

}  // namespace obleg::launcher
