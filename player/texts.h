// The fixed texts of the player's screen.
#pragma once

#include <string>

#include "replay/replay_contract.h"

namespace obleg::player {

// The race line of the tooltip: a mob (-1) and any unknown index read "Mob".
inline std::string raceName(int race) {
  if (race < 0 || race >= static_cast<int>(std::size(replay::kRaceNames))) return "Mob";
  return replay::kRaceNames[race];
}

// Name of an event type; empty for a type without one.
inline std::string eventName(int type) {
  if (type < 0 || type >= static_cast<int>(std::size(replay::kEventNames))) return "";
  return replay::kEventNames[type];
}

}  // namespace obleg::player
