// Who won a siege, and which winners beat a clearly stronger side.
#pragma once

#include <cstdint>

#include "analyzer/base/records.h"

namespace obleg::analyzer {

// Sets both sides' damageTaken, won and lost, and the winners' upsetWin. A
// side wins when its kills (players and mobs) equal the other side's number
// of fighters exactly; when neither does, both sides have lost.
void decideOutcome(SiegeReport& siege);

// A win against a side whose level sum exceeds 1.3 times the winner's
// (rounded down), never when side 1 is a side of mobs.
bool isUpsetWin(int64_t winnerLevelSum, int64_t loserLevelSum, bool mobDefenders);

}  // namespace obleg::analyzer
