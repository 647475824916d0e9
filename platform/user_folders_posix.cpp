#include "platform/user_folders.h"

#include <cstdlib>

namespace obleg::platform {

namespace {

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

std::filesystem::path userDataFolder() {
  return xdgUserDataFolder(environment("XDG_DATA_HOME"), environment("HOME"));
}

}  // namespace obleg::platform
