/*
 * An unset variable counts as empty, so an unset XDG_DATA_HOME falls back to HOME.
 */
#include "platform/user_folders.h"

#include <string>

#include "platform/environment.h"

namespace obleg::platform {

std::filesystem::path userDataFolder() {
  return xdgUserDataFolder(environmentVariable("XDG_DATA_HOME").value_or(std::string()),
                           environmentVariable("HOME").value_or(std::string()));
}

}  // namespace obleg::platform
