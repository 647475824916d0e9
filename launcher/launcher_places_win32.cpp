#include <windows.h>

#include <string>

#include "launcher/base_folder.h"
#include "launcher/launcher_places.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/user_folders.h"

namespace obleg::launcher {

namespace {

std::string environmentText(const char* name) {
  return platform::environmentVariable(name).value_or(std::string());
}

std::string temporaryFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) return environmentText("TEMP");
  return platform::utf8FromPath(std::wstring(folder, length));
}

}  // namespace

LauncherPlaces findLauncherPlaces() {
  const std::string current = platform::utf8FromPath(platform::currentFolder());
  LauncherPlaces places;
  places.currentFolder = current;
  places.programFolder = platform::programFolder();
  // Started from the profile, the temporary folder or its own folder (as the
  // Start-menu shortcut does), the launcher works in %LOCALAPPDATA%\raportownik,
  // never among its programs.
  const std::filesystem::path dataFolder = platform::userDataFolder();
  const std::string data =
      dataFolder.empty() ? "" : withTrailingSeparator(platform::utf8FromPath(dataFolder));
  const FolderSetting setting{current, environmentText("USERPROFILE"), temporaryFolder(),
                              platform::utf8FromPath(places.programFolder), data};
  places.baseFolder = writableBaseFolder(baseFolder(setting), data);
  places.reportFolder = startingReportFolder(setting, places.baseFolder);
  // The summary page opens in the browser through the shell.
  places.systemOpensPages = true;
  return places;
}

}  // namespace obleg::launcher
