// The fixed texts of the player's screen.
#pragma once

#include <array>
#include <string>

namespace obleg {

inline const std::array<const char*, 5> kRaceNames = {"Ssak", "Lapacz Mysli", "Wladca Zwierzat",
                                                      "Kultysta", "Potepiony"};

// Index = event type; the table has room for 8, types 0-6 are named.
inline const std::array<const char*, 8> kEventNames = {
    "ATAKUJE BRONIA", "ATAK CHYBIONY", "UNIK", "CIOS KRYTYCZNY", "GINIE",
    "UZDROWIENIE/TCHNIENIE", "LELUM POLELUM", ""};

// The race line of the tooltip: a mob (-1) and any unknown index read "Mob".
inline std::string raceName(int race) {
  if (race < 0 || race >= static_cast<int>(kRaceNames.size())) return "Mob";
  return kRaceNames[race];
}

// Name of an event type; empty for a type without one.
inline std::string eventName(int type) {
  if (type < 0 || type >= static_cast<int>(kEventNames.size())) return "";
  return kEventNames[type];
}

}  // namespace obleg
