/*
 * Decides a siege's winner from kill counts and marks upset wins. decideOutcome first mirrors each
 * side's damage into the other side's damageTaken. It then tests side 0 before side 1 for having
 * killed exactly the other side's fighters, and marks all the winners' fighters when isUpsetWin
 * finds the loser's level sum above 1.3 times the winner's.
 */
#include "analyzer/stats/outcome.h"

#include "analyzer/base/arithmetic.h"

namespace obleg::analyzer {

namespace {

bool killedAll(const SiegeSide& killers, const SiegeSide& victims) {
  // The difference must be exactly zero: 5 kills against 4 fighters gives -1, which is not a win.
  return victims.fighterCount - killers.kills - killers.mobKills == 0;
}

void markUpsetWinners(SiegeSide& winners) {
  for (Participant& fighter : winners.fighters) fighter.upsetWin = 1;
}

}  // namespace

bool isUpsetWin(int64_t winnerLevelSum, int64_t loserLevelSum, bool mobDefenders) {
  // 1.3 × sum in exact integers, so that 100 gives 130 and not 129.99...
  return !mobDefenders && floorDiv(13 * winnerLevelSum, 10) < loserLevelSum;
}

void decideOutcome(SiegeReport& siege) {
  SiegeSide& side0 = siege.sides[0];
  SiegeSide& side1 = siege.sides[1];
  side0.damageTaken = side1.damage;
  side1.damageTaken = side0.damage;
  // Only side 1 decides the mob test, whichever side wins.
  const bool mobDefenders = isMobSide(side1);
  if (killedAll(side0, side1)) {
    side0.won = 1;
    side1.lost = 1;
    if (isUpsetWin(side0.levelSum, side1.levelSum, mobDefenders)) markUpsetWinners(side0);
  } else if (killedAll(side1, side0)) {
    side1.won = 1;
    side0.lost = 1;
    if (isUpsetWin(side1.levelSum, side0.levelSum, mobDefenders)) markUpsetWinners(side1);
  } else {
    side0.lost = 1;
    side1.lost = 1;
  }
}

}  // namespace obleg::analyzer
