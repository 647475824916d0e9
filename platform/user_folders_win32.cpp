#include "platform/user_folders.h"

#include <shlobj.h>
#include <windows.h>

#include <cwchar>
#include <string>

namespace obleg::platform {

namespace {

// %LOCALAPPDATA% when it names an absolute folder; else the system's known
// local application data folder; empty when neither exists.
std::filesystem::path localApplicationData() {
  const wchar_t* variable = _wgetenv(L"LOCALAPPDATA");
  if (variable != nullptr && std::filesystem::path(variable).is_absolute()) {
    return std::filesystem::path(variable);
  }
  wchar_t folder[MAX_PATH];
  if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, folder))) {
    return std::filesystem::path(folder);
  }
  return {};
}

}  // namespace

std::filesystem::path userDataFolder() {
  const std::filesystem::path data = localApplicationData();
  if (data.empty()) return {};
  return data / L"raportownik";
}

}  // namespace obleg::platform
