/*
 * Finds the launcher's places on POSIX systems. It reads the current and program folders and the
 * HOME, TMPDIR and PATH variables, works out the base and starting report folders from them, and
 * looks up xdg-open on the search path for opening pages.
 */
#include <string>

#include "launcher/base_folder.h"
#include "launcher/launcher_places.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/process/search_path.h"
#include "platform/user_folders.h"

namespace obleg::launcher {

namespace {

// An unset variable reads as an empty string.
std::string environmentText(const char* name) {
  return platform::environmentVariable(name).value_or(std::string());
}

}  // namespace

LauncherPlaces findLauncherPlaces() {
  const std::string current = platform::currentFolder().string();
  const std::string temp = environmentText("TMPDIR");
  LauncherPlaces places;
  places.currentFolder = current;
  places.programFolder = platform::programFolder();
  const std::string home = environmentText("HOME");
  const std::string data = withTrailingSeparator(platform::userDataFolder().string());
  // An unset or empty TMPDIR falls back to /tmp.
  const FolderSetting setting{current, home, temp.empty() ? "/tmp" : temp,
                              places.programFolder.string(), data};
  places.baseFolder = writableBaseFolder(baseFolder(setting), data);
  places.reportFolder = startingReportFolder(setting, places.baseFolder);
  places.pageOpener = platform::findProgramOnSearchPath("xdg-open", environmentText("PATH"));
  return places;
}

}  // namespace obleg::launcher
