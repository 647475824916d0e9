// Loading a siege from a replay file, with the reason when there is none to
// play: a missing file, one beyond the bounds against hostile files, or one
// that is not a replay at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "player/siege.h"

namespace obleg::player {

struct LoadedSiege {
  std::optional<Siege> siege;
  std::string error;  // the message (Windows-1250) when there is no siege
};

// The siege of the file's text, or why the text is not one: it holds a NUL
// byte (a binary file) or more lines than the bound, or no fighter line.
LoadedSiege siegeFromText(std::string_view text, const std::string& path);

LoadedSiege loadSiegeFile(const std::string& path);

}  // namespace obleg::player
