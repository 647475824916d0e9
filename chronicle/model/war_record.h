// What one analysis run hands to its JSON export and to the chronicle: the
// run itself, every accepted siege in the run's order with its participants'
// lines, and the run's medals and totals. Text is UTF-8 (real letters, not
// page bytes); numbers are numbers. Plain data: the analyzer fills it, the
// writers read it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace obleg::chronicle {

// One participant of an accepted siege: the CSV table's row.
struct WarLine {
  int side = 0;      // 0: the attackers (klan1), 1: the defenders (klan2)
  int position = 0;  // card order within the side, from 0
  std::string nick;  // gracz
  std::string clan;  // klan_gracza: the side's clan name
  std::string race;  // rasa, as the card writes it
  bool won = false;  // wygrali
  int64_t level = 0;
  int64_t damage = 0;
  int64_t kills = 0;
  int64_t roundsSurvived = 0;  // rundy przeżyte
  int64_t roundsFought = 0;    // rundy w których atakował
  int64_t life = 0;            // życie
  int64_t lifeLeft = 0;        // hp zostało
  int64_t agility = 0;         // zwina
  int64_t perception = 0;      // spost
  int64_t resistance = 0;      // odporność
  int64_t defence = 0;         // obrona
  int64_t accuracy = 0;        // celność, in per cent
  int64_t accuracy2 = 0;       // celność2, in per cent
  int64_t attacks = 0;         // wyprowadzone przez
  int64_t attacksNotDodged = 0;  // nieunikniete przez wroga
  int64_t hits = 0;              // trafione
  int64_t evasions = 0;          // uniki+chybione wroga
  int64_t dodges = 0;            // uniki
  int64_t hitsTaken = 0;         // otrzymanych
  int64_t attacksOnPlayer = 0;   // wyprowadzonych w gracza
  std::string weaponKind;        // rodzaj broni
  std::string weapon;            // ost broń
};

// One round of a siege's combat log, as the siege page's round table shows it.
struct WarRound {
  int64_t round = 0;
  std::array<int64_t, 2> damage{};
  std::array<int64_t, 2> kills{};
};

// One accepted siege.
struct WarSiege {
  // Stable across runs and folders: a hash (32 hex digits) of the date and of
  // each side's fighters (nick and race) in card order, the same things the
  // duplicate screen compares. The same report read in two war folders has
  // the same identity.
  std::string identity;
  std::string reportFile;  // the report's file name
  std::string dateTime;    // as the report gives it, e.g. "2026-11-07 11:51"
  std::string date;        // "YYYY-MM-DD", empty when the report's date is not one
  std::string time;        // "HH:MM", empty when none
  std::string location;    // as the report names it
  std::string kind;        // "oblezenie", "arena" or "wyprawa"
  std::array<std::string, 2> clans;  // klan1, klan2
  std::optional<int> winner;         // the winning side; none: no side won
  std::array<int64_t, 2> damage{};   // each side's damage dealt
  std::array<int64_t, 2> kills{};    // each side's kills (players and mobs)
  std::vector<WarRound> rounds;
  // Relative to the war folder (where the summary page lies), as href values.
  std::string siegePage;
  std::string replayPage;  // empty when the run wrote none
  std::vector<WarLine> lines;  // side 0 in card order, then side 1
};

struct WarMedal {
  std::string title;  // the medal's name as the summary shows it
  std::string holder;
  int64_t value = 0;
};

// One run over one war folder.
struct WarRecord {
  std::string war;        // the war folder's name
  std::string folder;     // the war folder's full path
  std::vector<std::string> options;  // the option words given (t1, o2, ...)
  std::string generated;  // the run's date, as the summary page gives it
  std::vector<WarSiege> sieges;  // the run's order
  std::vector<WarMedal> medals;
  int64_t siegeCount = 0;
  int64_t mobSiegeCount = 0;
  int64_t playerCount = 0;  // identities met, the mobs not counted
  int64_t clanCount = 0;
};

}  // namespace obleg::chronicle
