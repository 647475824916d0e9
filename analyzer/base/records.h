// The records of one analysis run: the report being read (its participants
// and sides) and the registries that accumulate over the run (PlayerTotals
// per identity, ClanTotals per clan).
//
// Counters and sums are 64-bit so that no sum can overflow; numbers read from
// report text are clamped to the 32-bit range when they are read. Collections
// grow as needed: nothing is cut when a report has more participants, or a run
// more identities, clans or sieges, than the original fixed tables held.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "analyzer/base/vocabulary.h"

namespace obleg::analyzer {

inline constexpr int kStatSlots = 11;      // statMin / statMax slots 0..10
inline constexpr int kStatLife = 0;
inline constexpr int kStatAgility = 2;
inline constexpr int kStatPerception = 7;
inline constexpr int64_t kNoStatMin = 99999;
inline constexpr int kPerceptionSlots = 501;  // perception values 0..500

// What the combat log counts of a fighter's attacks and of those aimed at
// them, and the accuracy percentages worked out from them: one report's for a
// participant, the run's sums for a registry entry.
struct AttackCounts {
  int64_t attacks = 0;
  int64_t attacksNotDodged = 0;
  int64_t hitsTaken = 0;
  int64_t hits = 0;
  int64_t evasions = 0;
  int64_t dodges = 0;
  int64_t accuracy = 0;
  int64_t accuracy2 = 0;
};

// Adds the counters (not the percentages, which are worked out again).
void addAttackCounts(AttackCounts& into, const AttackCounts& counts);

// One fighter of the report being read: the stat card, what the combat log
// counts, and the result table's row.
struct Participant : AttackCounts {
  std::string name;        // held text (report_text.h)
  std::string reportName;  // the nick as the report spells it, when that differs
  std::string raceText;  // as written on the stat card
  int race = -1;         // index into the race table, -1 when none matched
  std::string sex;
  int64_t level = 0;
  int64_t agility = 0;
  int64_t perception = 0;
  int64_t defence = 0;
  int64_t resistance = 0;
  int64_t damage = 0;
  int64_t kills = 0;
  int64_t mobKills = 0;
  int64_t cardLife = 0;  // as the stat card gives it
  int64_t life = 0;      // full life, lifeLeft and lifeLost: from the result table
  int64_t lifeLeft = 0;
  int64_t lifeLost = 0;
  std::string weapon;
  int weaponKind = 0;
  int64_t roundsSurvived = -1;
  int64_t roundsFought = -1;
  int registryIndex = -1;  // the fighter's entry in the run's player registry
  int64_t reputation = 0;
  int64_t bestCrit = 0;  // the largest critical hit of the log
  int64_t upsetWin = 0;
  int participantIndex = -1;
};

// One identity (name and race) summed over the accepted sieges of the run.
struct PlayerTotals : AttackCounts {
  std::string name;
  std::string clan;      // clan of the latest accepted siege
  std::string raceText;  // as the latest card wrote it
  int race = -1;
  int64_t agility = 0;
  int64_t perception = 0;
  int64_t damage = 0;
  int64_t kills = 0;
  int64_t mobKills = 0;
  int64_t siegeCount = 0;
  int64_t averageDamage = 0;
  int64_t bestDamage = 0;
  std::string weapon;  // the latest one named
  int weaponKind = 0;
  int64_t roundsSurvived = 0;
  int64_t roundsFought = 0;
  int64_t damageVsPlayers = 0;
  int64_t damageVsMobs = 0;
  int64_t reputation = 0;
  std::array<int64_t, kStatSlots> statMin{};
  std::array<int64_t, kStatSlots> statMax{};
  std::array<std::string, kWeaponKindCount> bestCritWeapon{};
  std::array<int64_t, kWeaponKindCount> bestCrit{};  // per weapon kind
  int64_t upsetWin = 0;
  std::array<int64_t, kLocationCount> damageByLocation{};
  int64_t killStreak = 0;
  int64_t bestKillStreak = 0;
};

// Sums over the members of one weapon kind or one race.
struct GroupStats {
  int64_t count = 0;
  int64_t damage = 0;
  int64_t agilitySum = 0;
  int64_t perceptionSum = 0;
  int64_t lifeSum = 0;
  int64_t kills = 0;
  int64_t damageTaken = 0;
  int64_t accuracySum = 0;
  int64_t accuracy2Sum = 0;
  int64_t accuracyCount = 0;
  int64_t accuracy2Count = 0;
};

// What a clan's side adds up to: over one siege's result table for a side,
// over the run's accepted sieges for a registry entry.
struct ClanSums {
  int64_t damage = 0;
  int64_t agilitySum = 0;
  int64_t perceptionSum = 0;
  int64_t life = 0;
  int64_t kills = 0;
  int64_t damageTaken = 0;
  int64_t reputationSum = 0;
  std::array<int64_t, kRaceCount + 1> raceCounts{};
  std::array<GroupStats, kWeaponKindCount> weaponGroups{};
  std::array<GroupStats, kRaceCount + 1> raceGroups{};
  int64_t won = 0;   // sieges won (one siege: 1 when won)
  int64_t lost = 0;  // sieges lost, draws too
  int64_t mobKills = 0;
  int64_t fighterCount = 0;  // participants fielded
};

// One clan of the report being read; its ClanSums come from the result
// table, and fighterCount is kept by addFighter.
struct SiegeSide : ClanSums {
  std::string name;
  std::vector<Participant> fighters;  // card order
  // Read from the combat log, one round at a time: the current round's damage
  // and kills (cleared when the round closes) and the life the side has left.
  // The life left starts at the card sum.
  int64_t roundDamage = 0;
  int64_t roundKills = 0;
  int64_t lifeLeft = 0;
  int64_t cardLife = 0;  // sum of the life values on the fighters' cards
  int64_t accuracySum = 0;
  int64_t accuracy2Sum = 0;
  int64_t levelSum = 0;
  int64_t accuracyCount = 0;
  int64_t accuracy2Count = 0;
};

// One clan summed over the accepted sieges of the run.
struct ClanTotals : ClanSums {
  std::string name;
  bool createdForMobSide = false;  // first met as a side of monsters
};

// A side whose first participant has no race is a side of monsters. An empty
// side's "first participant" is a fresh Participant, so it counts as one too.
bool isMobSide(const SiegeSide& side);
// The first participant of a side, or a fresh Participant for an empty side.
const Participant& firstParticipant(const SiegeSide& side);

struct ParticipantRef {
  int side = 0;
  int index = 0;
};

struct SiegeFingerprint {
  std::string date;
  std::array<std::vector<int>, 2> ids;  // per side and card position: registryIndex
  std::array<int64_t, 2> counts{};
};

struct NamedValue {
  std::string text;
  int64_t value = 0;
};

inline constexpr int kMedalRows = 16;
using MedalTable = std::array<NamedValue, kMedalRows>;

// The report files of the folder: names and sort keys in discovery order,
// and the processing order as positions into them.
struct ReportFileList {
  std::vector<std::string> names;
  std::vector<int64_t> keys;
  std::vector<int64_t> order;
  int count() const { return static_cast<int>(names.size()); }
};

// State of the report being read.
struct SiegeReport {
  std::array<SiegeSide, 2> sides;
  std::vector<ParticipantRef> participants;
  std::string fileName;        // the report's file name as page and console text (ISO-8859-2)
  std::string fileSystemName;  // the same name as the file system spells it
  std::string title;
  std::string date;
  std::string locationText;
  int location = -1;
  int64_t round = 0;
  int64_t roundCounter = 0;  // survives resetSiege; cleared when a log ends

  Participant& participant(int index) {
    const ParticipantRef& ref = participants[static_cast<size_t>(index)];
    return sides[ref.side].fighters[static_cast<size_t>(ref.index)];
  }
  const Participant& participant(int index) const {
    const ParticipantRef& ref = participants[static_cast<size_t>(index)];
    return sides[ref.side].fighters[static_cast<size_t>(ref.index)];
  }
  int participantCount() const { return static_cast<int>(participants.size()); }
};

// Participant numbers of the most recent combat-log event; they carry over
// from one report's log to the next. A log read before the earlier reports
// are done starts with `known` false; `needed` then tells whether it used the
// carried numbers, so that it must be read again once they are known.
struct LogCarry {
  int previousActor = 0;
  int previousTarget = 0;
  bool known = true;
  bool needed = false;
};

struct PerceptionCounters {
  std::array<int64_t, kPerceptionSlots> roundsSurvived{};
  std::array<int64_t, kPerceptionSlots> fighters{};
};

// Everything of one run.
struct AnalysisRun {
  SiegeReport siege;
  std::vector<PlayerTotals> playerTotals;  // entries 0..17 are the mobs
  std::vector<ClanTotals> clanTotals;
  std::vector<SiegeFingerprint> fingerprints;
  int64_t siegeCount = 0;
  int64_t mobSiegeCount = 0;
  int64_t ownClanSiegeCount = 0;
  bool sawArena = false;     // an arena report was read (accepted or not)
  bool sawMobSiege = false;  // an accepted siege had monsters defending
  int64_t oversizedReports = 0;  // reports above the size bound, not read
  std::array<GroupStats, kWeaponKindCount> weaponKindTotals{};
  MedalTable medals{};
  std::array<NamedValue, kLocationCount> locationBest{};
  std::vector<int64_t> sortKeys;
  std::vector<int64_t> sortIndex;
  std::vector<int64_t> clanSortKeys;
  std::vector<int64_t> clanSortIndex;
  PerceptionCounters perceptionCounters;
  ReportFileList reportFiles;
  LogCarry logCarry;
  // Hash indexes over the registries (name + race, clan name -> index), so a
  // lookup does not grow with the number of identities met.
  std::unordered_map<std::string, int> playerLookup;
  std::unordered_map<std::string, int> clanLookup;
  // Duplicate index, one per side: a hash of the date and of each prefix of
  // the side's registry identities -> the fingerprints holding it, in order.
  std::array<std::unordered_map<uint64_t, std::vector<int>>, 2> fingerprintLookup;

  int64_t playerCount() const { return static_cast<int64_t>(playerTotals.size()); }
  int64_t clanCount() const { return static_cast<int64_t>(clanTotals.size()); }
};

}  // namespace obleg::analyzer

namespace obleg::analyzer {

// Builds a run context: empty collections, the registry seeded with the mobs.
void initRun(AnalysisRun& run);
// Prepares the siege state for the next report file. The date is cleared too,
// so a report without a date line never carries the previous report's date.
void resetSiege(AnalysisRun& run);
// Appends a fighter read from a card to side `side`, numbering it in the
// siege's participant list.
void addFighter(SiegeReport& siege, int side, Participant fighter);
// Index of the registry entry with this exact name and race (the highest one
// when several match); a new entry carrying `clan` when none does.
int findOrAddPlayer(AnalysisRun& run, const std::string& name, int race, const std::string& clan);
// Index of the clan registry entry with this exact name; a new entry when none.
// `created` reports whether the entry was appended by this call.
int findOrAddClan(AnalysisRun& run, const std::string& name, bool* created = nullptr);

}  // namespace obleg::analyzer
