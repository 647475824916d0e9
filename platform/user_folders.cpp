/*
 * Builds the suite's data folder from the two XDG values as text, joining with single slashes
 * before one conversion to a path.
 */
#include "platform/user_folders.h"

#include <string>

#include "platform/file_system.h"

namespace obleg::platform {

std::filesystem::path xdgUserDataFolder(std::string_view dataHome, std::string_view homeFolder) {
  std::string data;
  if (!dataHome.empty() && dataHome.front() == '/') {
    data = dataHome;
  } else {
    data = homeFolder;
    if (data.empty() || data.back() != '/') data += '/';
    data += ".local/share";
  }
  while (data.size() > 1 && data.back() == '/') data.pop_back();
  if (data != "/") data += '/';
  return pathFromUtf8(data + "raportownik");
}

}  // namespace obleg::platform
