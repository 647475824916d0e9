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
  // Started from the profile or the temporary folder (as a shortcut may do),
  // the launcher works beside its program; an installation under Program
  // Files cannot be written there, and works in %LOCALAPPDATA%\raportownik.
  places.baseFolder = writableBaseFolder(
      baseFolder({current, environmentText("USERPROFILE"), temporaryFolder(),
                  platform::utf8FromPath(places.programFolder)}),
      withTrailingSeparator(platform::utf8FromPath(platform::userDataFolder())));
  // The summary page opens in the browser through the shell.
  places.systemOpensPages = true;
  return places;
}

}  // namespace obleg::launcher
