/*
 * Completes each participant's and each side's statistics for one siege, then adds an accepted
 * siege to run-wide groups. computeSiegeStatistics resolves each named weapon to a kind and adds
 * the fighter to its side's weapon and race groups. It also computes the accuracies and adds them
 * to the side and group averages. addSiegeToRunGroups then adds the fighters into
 * run.weaponKindTotals and counts sieges fought between two sides of the same name.
 */
#include "analyzer/stats/siege_statistics.h"

#include "analyzer/base/arithmetic.h"
#include "analyzer/base/vocabulary.h"

namespace obleg::analyzer {

namespace {

void addMember(GroupStats& group, const Participant& fighter) {
  ++group.count;
  group.damage += fighter.damage;
  group.agilitySum += fighter.agility;
  group.perceptionSum += fighter.perception;
  group.lifeSum += fighter.life;
  group.damageTaken += fighter.lifeLost;
  group.kills += fighter.kills;
}

void addAccuracy(GroupStats& group, const Participant& fighter) {
  ++group.accuracyCount;
  group.accuracySum += fighter.accuracy;
  ++group.accuracy2Count;
  group.accuracy2Sum += fighter.accuracy2;
}

// A race outside 0..kRaceCount-1 joins no race group.
bool hasRaceGroup(const Participant& fighter) { return fighter.race >= 0 && fighter.race < kRaceCount; }

}  // namespace

int64_t dodgePercent(const Participant& fighter) {
  // Rounded down: 3 dodges against 7 hits taken and 1 evasion gives 300 / 8 = 37.
  return floorDiv(fighter.dodges * 100, fighter.hitsTaken + fighter.evasions);
}

void computeSiegeStatistics(SiegeReport& siege) {
  for (SiegeSide& side : siege.sides) {
    for (Participant& fighter : side.fighters) {
      // A weapon that is named but not in the table joins group 0; a fighter
      // that never named a weapon joins no weapon group.
      if (!fighter.weapon.empty()) {
        fighter.weaponKind = weaponKindOf(fighter.weapon);
        addMember(side.weaponGroups[fighter.weaponKind], fighter);
      }
      if (hasRaceGroup(fighter)) addMember(side.raceGroups[fighter.race], fighter);

      // Rounding is half to even, so 1 hit in 8 attacks is 12.5, which gives 12.
      fighter.accuracy = roundHalfEvenDiv(fighter.hits * 100, fighter.attacks);
      fighter.accuracy2 = roundHalfEvenDiv(fighter.hits * 100, fighter.attacksNotDodged);
      // Every fighter counts in the accuracy averages, also one without attacks.
      ++side.accuracyCount;
      side.accuracySum += fighter.accuracy;
      ++side.accuracy2Count;
      side.accuracy2Sum += fighter.accuracy2;
      if (hasRaceGroup(fighter)) addAccuracy(side.raceGroups[fighter.race], fighter);
      // A fighter's accuracy enters the weapon group of its current weaponKind even when no weapon
      // was named, whereas the member sums above need a named weapon.
      addAccuracy(side.weaponGroups[fighter.weaponKind], fighter);
    }
  }
}

void addSiegeToRunGroups(AnalysisRun& run) {
  for (const SiegeSide& side : run.siege.sides) {
    for (const Participant& fighter : side.fighters) {
      // The same rule holds run-wide: only fighters with a named weapon add their sums, but every
      // fighter adds its accuracy.
      if (!fighter.weapon.empty()) addMember(run.weaponKindTotals[fighter.weaponKind], fighter);
      addAccuracy(run.weaponKindTotals[fighter.weaponKind], fighter);
    }
  }
  // Counts a siege whose two sides carry the same name.
  if (run.siege.sides[0].name == run.siege.sides[1].name) ++run.ownClanSiegeCount;
}

}  // namespace obleg::analyzer
