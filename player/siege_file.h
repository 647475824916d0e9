// Loading a siege from a replay file.
#pragma once

#include <optional>
#include <string>

#include "player/siege.h"

namespace obleg {

// nullopt when the file cannot be read.
std::optional<Siege> loadSiegeFile(const std::string& path);

}  // namespace obleg
