/*
 * Holds the game's fixed name tables as function-local constexpr arrays and hands each one out by
 * reference. The lookups run a linear scan over these tables. Each lookup has its own rule for
 * which match wins: the last race, the first weapon row, or the exact location name.
 */
#include "analyzer/base/vocabulary.h"

#include "analyzer/base/polish_literal.h"

namespace obleg::analyzer {

const std::array<Race, kRaceCount>& races() {
  // Display names carry the Windows-1250 form. The match fragments are written without a suffix
  // and use only ASCII letters.
  static constexpr std::array<Race, kRaceCount> kRaces = {{
      {"SSAK", "SSAK"},
      {"ŁAPACZ MYŚLI"_cp1250, "APACZ MY"},
      {"WŁADCA ZWIERZĄT"_cp1250, "ZWIERZ"},
      {"KULTYSTA", "KULTYSTA"},
      {"POTĘPIONY"_cp1250, "PIONY"},
  }};
  return kRaces;
}

const std::array<std::string_view, kMobCount>& mobNames() {
  // The array index is the mob's number.
  static constexpr std::array<std::string_view, kMobCount> kMobs = {
      "Biały Smok"_iso, "Czarny Smok",       "Feniks",        "Czerwony Smok",
      "Hydra",          "Złoty Smok"_iso,    "Golem",         "Szlachetny Feniks",
      "Meduza",         "Arachne",           "Remus",         "Romulus",
      "Sfinks",         "Bazyliszek",        "!!XR12-yV",     "Anubis",
      "Wendigo",        "Kronos"};
  return kMobs;
}

const std::array<std::string_view, kWeaponKindCount>& weaponKindNames() {
  // The index is the kind: 0 stands for no weapon, and 1 to 5 match the kind values in the weapon
  // table.
  static constexpr std::array<std::string_view, kWeaponKindCount> kNames = {
      "brak", "biała 2h"_cp1250, "biała 1h"_cp1250, "palna 1h", "palna 2h", "dystans"};
  return kNames;
}

const std::array<Weapon, kWeaponCount>& weapons() {
  // Row order decides matches, because weaponKindOf returns the kind of the first name found in
  // the text. For example, "Miecz dwuręczny" meets its own row (kind 1) before the row for "Miecz"
  // (kind 2).
  static constexpr std::array<Weapon, kWeaponCount> kWeapons = {{
      {"Halabarda", 1}, {"Katana", 1}, {"Korbacz", 1}, {"Kosa", 1}, {"Łom"_iso, 1},
      {"Maczuga", 1}, {"Miecz dwuręczny"_iso, 1}, {"Pika", 1},
      {"Piła łańcuchowa"_iso, 1}, {"Topór dwuręczny"_iso, 1},
      {"Kama", 2}, {"Kastet", 2}, {"Miecz", 2}, {"Nóż"_iso, 2}, {"Pałka"_iso, 2},
      {"Pięść Niebios"_iso, 2}, {"Rapier", 2}, {"Sztylet", 2}, {"Topór"_iso, 2},
      {"Wakizashi", 2},
      {"Beretta", 3}, {"Desert Eagle", 3}, {"Glock", 3}, {"Magnum", 3}, {"Mp5k", 3},
      {"Skorpion", 3}, {"Uzi", 3},
      {"AK-47", 4}, {"Fn-Fal", 4}, {"Karabin myśliwski"_iso, 4},
      {"Karabin snajperski", 4}, {"Półautomat snajperski"_iso, 4},
      {"Miotacz płomieni"_iso, 4}, {"Strzelba", 4},
      {"Ciężka kusza"_iso, 5}, {"Długi łuk"_iso, 5}, {"Krótki łuk"_iso, 5},
      {"Łuk refleksyjny"_iso, 5}, {"Kusza", 5}, {"Łuk"_iso, 5},
      {"Nóż do rzucania"_iso, 5}, {"Oszczep", 5}, {"Pilum", 5}, {"Shuriken", 5},
      {"Toporek do rzucania", 5},
  }};
  return kWeapons;
}

const std::array<std::string_view, kLocationCount>& locationNames() {
  // locationOf compares these names for equality, so "Pustynia Efermeh" and "Pustynia Efermeh II"
  // stay distinct.
  static constexpr std::array<std::string_view, kLocationCount> kLocations = {
      "Biała Wieża"_iso,       "Pustynia Rozpaczy",     "Pustynia Efermeh",
      "Oaza Gorących Źródeł"_iso, "Wielki Step",        "Złota Wieża"_iso,
      "Palec Diabła"_iso,      "Pustynia Efermeh II",   "Kamienne Bagna",
      "Pajęcza Przepaść"_iso,  "Wielki Step II",        "Góry Mądrości"_iso,
      "Skorupia Pustynia",     "Góry Przemiany"_iso,    "Świątynia Śmierci"_iso,
      "Pole Wielu Kości"_iso};
  return kLocations;
}

int raceOf(std::string_view raceText) {
  int found = -1;
  // The loop does not stop at a match, so a text holding several fragments takes the highest index
  // among them.
  for (int r = 0; r < kRaceCount; ++r) {
    if (raceText.find(races()[r].matchFragment) != std::string_view::npos) found = r;
  }
  return found;
}

int weaponKindOf(std::string_view weaponText) {
  for (const Weapon& w : weapons()) {
    // This is a substring test, so a weapon name inside a longer text still counts.
    if (weaponText.find(w.name) != std::string_view::npos) return w.kind;
  }
  return 0;
}

int locationOf(std::string_view locationText) {
  for (int i = 0; i < kLocationCount; ++i) {
    // An exact match on the whole name is required, so extra blanks or markup give -1.
    if (locationNames()[i] == locationText) return i;
  }
  return -1;
}

}  // namespace obleg::analyzer
