// Run totals: every accepted siege is folded into the player and clan
// registries; after the last report the per-player values that need every
// siege are finished, the registry is ranked by damage and the medals and the
// best player per location are chosen.
#pragma once

#include "analyzer/base/records.h"

namespace obleg::analyzer {

// First registry entry that competes for medals: the entries before it are the
// seeded mobs.
inline constexpr int kFirstMedalCandidate = kMobCount;

// Medal rows in the order the summary shows their values.
enum MedalRow : int {
  kMedalKills = 0,
  kMedalDamageVsPlayers = 1,
  kMedalMobKills = 2,
  kMedalDamageVsMobs = 3,
  kMedalReputationGained = 4,
  kMedalReputationLost = 5,  // the smallest value wins
  kMedalAgility = 6,
  kMedalPerception = 7,
  kMedalDodges = 8,
  kMedalUpsetWins = 9,
  kMedalFirstCritical = 10,  // rows 10..14: critical hits of weapon kinds 1..5
  kMedalKillStreak = 15,
};

// Folds run.siege (an accepted siege whose outcome is decided) into the
// registries and the perception counters.
void foldSiege(AnalysisRun& run);
// Averages, accuracies and open kill streaks of every entry; the damage
// ranking in sortKeys / sortIndex; the medals and the location table.
void finishRun(AnalysisRun& run);

}  // namespace obleg::analyzer
