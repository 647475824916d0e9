/*
 * Folds each accepted siege into the player and clan registries and finishes the run once.
 * foldSiege adds every fighter to its registry entry: sums, extremes, the latest weapon, the kill
 * streak and the perception counters. It then adds each side to its clan entry. finishRun derives
 * averages and accuracies, closes open streaks, ranks every entry by damage and lets the entries
 * from kFirstMedalCandidate on compete for the medal rows and the best player per location.
 */
#include "analyzer/stats/run_totals.h"

#include <algorithm>

#include "analyzer/base/arithmetic.h"
#include "analyzer/base/sort.h"

namespace obleg::analyzer {

namespace {

// The entry is found or added by fighter name, race and side name; its clan and race text are
// overwritten on every siege.
void foldFighter(AnalysisRun& run, const SiegeSide& side, const Participant& f, bool againstMobs,
                 int location) {
  const int index = findOrAddPlayer(run, f.name, f.race, side.name);
  PlayerTotals& t = run.playerTotals[static_cast<size_t>(index)];
  t.clan = side.name;
  t.raceText = f.raceText;

  t.agility += f.agility;
  t.perception += f.perception;
  t.damage += f.damage;
  t.kills += f.kills;
  t.mobKills += f.mobKills;
  addAttackCounts(t, f);
  t.roundsSurvived += f.roundsSurvived;
  t.roundsFought += f.roundsFought;
  t.reputation += f.reputation;
  t.upsetWin += f.upsetWin;
  t.siegeCount += 1;

  // Whether the damage counts against mobs depends on the defenders only,
  // for the attackers and the defenders alike.
  (againstMobs ? t.damageVsMobs : t.damageVsPlayers) += f.damage;
  // An unknown location adds nothing to the per-location damage.
  if (location >= 0 && location < kLocationCount) t.damageByLocation[location] += f.damage;
  t.bestDamage = std::max(t.bestDamage, f.damage);

  // A siege without a weapon name or kind keeps the previously recorded weapon.
  if (!f.weapon.empty()) t.weapon = f.weapon;
  if (f.weaponKind != 0) t.weaponKind = f.weaponKind;

  // The kills of the siege in which the fighter falls still count for the
  // streak that ends there.
  t.killStreak += f.kills;
  // Example: kills 2 (fell), then 3 and 3 with life left. The fall stores a best of 2 and resets;
  // the streak then reaches 6 and stays open until finishEntry.
  if (f.lifeLeft == 0) {
    t.bestKillStreak = std::max(t.bestKillStreak, t.killStreak);
    t.killStreak = 0;
  }

  auto widen = [&t](int slot, int64_t value) {
    t.statMax[slot] = std::max(t.statMax[slot], value);
    t.statMin[slot] = std::min(t.statMin[slot], value);
  };
  widen(kStatLife, f.life);
  widen(kStatAgility, f.agility);
  widen(kStatPerception, f.perception);

  // Weapon kinds outside the table fall into slot 0.
  const int kind = (f.weaponKind >= 0 && f.weaponKind < kWeaponKindCount) ? f.weaponKind : 0;
  // The comparison is strict, so on a tie the weapon recorded first keeps the slot.
  if (t.bestCrit[kind] < f.bestCrit) {
    t.bestCrit[kind] = f.bestCrit;
    t.bestCritWeapon[kind] = f.weapon;
  }

  // Rounds survived per perception value, read by the perception log.
  if (f.perception >= 0 && f.perception < kPerceptionSlots) {
    // Fighters whose perception lies outside 0..kPerceptionSlots-1 add to neither counter.
    const auto p = static_cast<size_t>(f.perception);
    run.perceptionCounters.roundsSurvived[p] += f.roundsSurvived;
    run.perceptionCounters.fighters[p] += 1;
  }
}

void addGroup(GroupStats& into, const GroupStats& g) {
  into.count += g.count;
  into.damage += g.damage;
  into.agilitySum += g.agilitySum;
  into.perceptionSum += g.perceptionSum;
  into.lifeSum += g.lifeSum;
  into.kills += g.kills;
  into.damageTaken += g.damageTaken;
  into.accuracySum += g.accuracySum;
  into.accuracy2Sum += g.accuracy2Sum;
  into.accuracyCount += g.accuracyCount;
  into.accuracy2Count += g.accuracy2Count;
}

// The mob flag is set only when the clan entry is created, so the same name later fielded by
// players keeps the flag.
void foldClan(AnalysisRun& run, const SiegeSide& side) {
  bool created = false;
  const int index = findOrAddClan(run, side.name, &created);
  ClanTotals& c = run.clanTotals[static_cast<size_t>(index)];
  if (created && isMobSide(side)) c.createdForMobSide = true;

  c.agilitySum += side.agilitySum;
  c.perceptionSum += side.perceptionSum;
  c.damage += side.damage;
  c.damageTaken += side.damageTaken;
  c.life += side.life;
  c.kills += side.kills;
  c.fighterCount += side.fighterCount;
  c.won += side.won;
  c.lost += side.lost;
  c.mobKills += side.mobKills;
  c.reputationSum += side.reputationSum;
  for (int r = 0; r < kRaceCount; ++r) {
    c.raceCounts[r] += side.raceCounts[r];
    addGroup(c.raceGroups[r], side.raceGroups[r]);
  }
  // Starts at kind 1: weapon group 0 is not added into clan totals.
  for (int k = 1; k < kWeaponKindCount; ++k) addGroup(c.weaponGroups[k], side.weaponGroups[k]);
}

// The value an entry competes with in a medal row.
int64_t medalValue(const PlayerTotals& e, int row) {
  switch (row) {
    case kMedalKills: return e.kills;
    case kMedalDamageVsPlayers: return e.damageVsPlayers;
    case kMedalMobKills: return e.mobKills;
    case kMedalDamageVsMobs: return e.damageVsMobs;
    case kMedalReputationGained:
    // Both reputation rows read the same value; compete picks the largest for one and the smallest
    // for the other.
    case kMedalReputationLost: return e.reputation;
    case kMedalAgility: return e.statMax[kStatAgility];
    case kMedalPerception: return e.statMax[kStatPerception];
    case kMedalDodges: return e.dodges;
    case kMedalUpsetWins: return e.upsetWin;
    case kMedalKillStreak: return e.bestKillStreak;
    // Critical rows 10..14 read bestCrit of kinds 1..5, so row 11 reads kind 2.
    default: return e.bestCrit[row - kMedalFirstCritical + 1];
  }
}

// A larger value takes the row; an equal one joins it, in registry order.
void compete(NamedValue& row, int64_t value, const std::string& name, bool smallestWins) {
  // Only the reputation-lost row lets the smaller value win.
  const bool beats = smallestWins ? value < row.value : value > row.value;
  if (beats) {
    row.text = name;
    row.value = value;
  } else if (value == row.value) {
    // Example: Ala with 4 kills holds the row, then Cyd with 4 joins it, giving "Ala, Cyd".
    row.text += ", ";
    row.text += name;
  }
}

void finishEntry(PlayerTotals& e) {
  // floorDiv rounds down: damage 7 over 2 sieges gives 3.
  e.averageDamage = (e.damage == 0 || e.siegeCount == 0) ? 0 : floorDiv(e.damage, e.siegeCount);
  // The stored totals keep these 1s.
  if (e.attacks == 0) e.attacks = 1;
  if (e.attacksNotDodged == 0) e.attacksNotDodged = 1;
  // Rounding is half to even: 1 hit in 8 attacks is 12.5, which gives 12; 3 in 8 is 37.5, which
  // gives 38.
  e.accuracy = roundHalfEvenDiv(e.hits * 100, e.attacks);
  e.accuracy2 = roundHalfEvenDiv(e.hits * 100, e.attacksNotDodged);
  // A streak still open after the last report counts too.
  if (e.bestKillStreak < e.killStreak) {
    e.bestKillStreak = e.killStreak;
    e.killStreak = 0;
  }
}

}  // namespace

// Whether the siege counts against mobs depends on side 1 alone. Fighters are folded before clans,
// so clan totals use the side values set earlier.
void foldSiege(AnalysisRun& run) {
  const SiegeReport& siege = run.siege;
  const bool againstMobs = isMobSide(siege.sides[1]);
  for (const SiegeSide& side : siege.sides) {
    for (const Participant& f : side.fighters) foldFighter(run, side, f, againstMobs, siege.location);
  }
  for (const SiegeSide& side : siege.sides) foldClan(run, side);
}

void finishRun(AnalysisRun& run) {
  // Medal and location rows are reset first, so finishRun starts from empty rows each time.
  run.medals.fill(NamedValue());
  run.locationBest.fill(NamedValue());
  const auto count = static_cast<size_t>(run.playerCount());
  run.sortKeys.assign(count, 0);
  run.sortIndex.assign(count, 0);

  for (size_t j = 0; j < count; ++j) {
    PlayerTotals& e = run.playerTotals[j];
    // Every entry is ranked, mobs included; sortIndex keeps each key's registry index.
    run.sortKeys[j] = e.damage;
    run.sortIndex[j] = static_cast<int64_t>(j);
    finishEntry(e);
    // Entries before kFirstMedalCandidate are finished and ranked but never compete.
    if (j < static_cast<size_t>(kFirstMedalCandidate)) continue;

    for (int row = 0; row < kMedalRows; ++row) {
      std::string name = e.name;
      if (row >= kMedalFirstCritical && row < kMedalKillStreak) {
        // Critical rows name the weapon as well, for example "Bob (Miecz)".
        name += " (" + e.bestCritWeapon[row - kMedalFirstCritical + 1] + ")";
      }
      compete(run.medals[row], medalValue(e, row), name, row == kMedalReputationLost);
    }
    for (int slot = 0; slot < kLocationCount; ++slot) {
      compete(run.locationBest[slot], e.damageByLocation[slot], e.name, false);
    }
  }

  // Sorts ascending by damage, so the largest damage ends up last.
  sortWithCompanion(run.sortKeys, run.sortIndex);

  // Rows nobody won; their collected zero-valued names are dropped.
  for (NamedValue& row : run.medals) {
    if (row.value == 0) row.text = "brak";
  }
  for (NamedValue& row : run.locationBest) {
    if (row.value == 0) row.text = "brak";
  }
}

}  // namespace obleg::analyzer
