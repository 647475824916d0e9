// The game's fixed vocabulary: races, mobs, weapon kinds, weapons, locations.
// Texts compared with report text are ISO-8859-2; display-only texts carry the
// Windows-1250 form of ą ś ź, which the page export turns into ISO-8859-2.
#pragma once

#include <array>
#include <string_view>

namespace obleg::analyzer {

inline constexpr int kRaceCount = 5;
inline constexpr int kMobCount = 18;
inline constexpr int kWeaponKindCount = 6;  // 0 = none, 1..5
inline constexpr int kWeaponCount = 45;
inline constexpr int kLocationCount = 16;

struct Race {
  std::string_view displayName;
  std::string_view matchFragment;
};

struct Weapon {
  std::string_view name;
  int kind;
};

const std::array<Race, kRaceCount>& races();
const std::array<std::string_view, kMobCount>& mobNames();
const std::array<std::string_view, kWeaponKindCount>& weaponKindNames();
// Rows 1..45 of the weapon table, in table order (index 0 here is row 1).
const std::array<Weapon, kWeaponCount>& weapons();
const std::array<std::string_view, kLocationCount>& locationNames();

// Highest race index whose fragment occurs in the text; -1 when none does.
int raceOf(std::string_view raceText);
// Kind of the first weapon row whose name occurs in the text; 0 when none does.
int weaponKindOf(std::string_view weaponText);
// Index of the location whose name equals the text; -1 when none does.
int locationOf(std::string_view locationText);

}  // namespace obleg::analyzer
