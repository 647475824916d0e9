/*
 * Keeps the run's registries. Player and clan entries live in vectors, and hash maps from key to
 * vector index make each name and race, or clan name, get one entry appended on first sight.
 * initRun seeds the mob entries, resetSiege clears a report's state except the round counter, and
 * addFighter files each card's fighter into its side and the siege's participant list.
 */
#include "analyzer/base/records.h"

namespace obleg::analyzer {

namespace {

// The NUL byte separates the name from the race, so "ab" with race 12 and "ab1" with race 2 give
// different keys.
std::string playerKey(const std::string& name, int race) {
  std::string key = name;
  key.push_back('\0');
  key += std::to_string(race);
  return key;
}

PlayerTotals freshRegistryEntry(const std::string& name, int race, const std::string& clan) {
  PlayerTotals entry;
  entry.name = name;
  entry.race = race;
  entry.clan = clan;
  entry.statMin.fill(kNoStatMin);
  entry.statMax.fill(0);
  return entry;
}

}  // namespace

void addAttackCounts(AttackCounts& into, const AttackCounts& counts) {
  into.attacks += counts.attacks;
  into.attacksNotDodged += counts.attacksNotDodged;
  into.hits += counts.hits;
  into.hitsTaken += counts.hitsTaken;
  into.evasions += counts.evasions;
  into.dodges += counts.dodges;
}

bool isMobSide(const SiegeSide& side) { return firstParticipant(side).race == -1; }

const Participant& firstParticipant(const SiegeSide& side) {
  static const Participant kFresh;
  return side.fighters.empty() ? kFresh : side.fighters.front();
}

void initRun(AnalysisRun& run) {
  // The whole run is replaced first, so the mob entries take indices from 0 in mobNames order,
  // with race -1 and no clan.
  run = AnalysisRun();
  for (std::string_view mob : mobNames()) {
    findOrAddPlayer(run, std::string(mob), -1, std::string());
  }
}

void resetSiege(AnalysisRun& run) {
  SiegeReport& siege = run.siege;
  const int64_t roundCounter = siege.roundCounter;
  siege = SiegeReport();
  siege.roundCounter = roundCounter;
}

void addFighter(SiegeReport& siege, int side, Participant fighter) {
  SiegeSide& s = siege.sides[side];
  // The number is the participant count before the push, so fighters are numbered 0, 1, 2 and so
  // on across both sides in the order their cards are added.
  fighter.participantIndex = siege.participantCount();
  siege.participants.push_back({side, static_cast<int>(s.fighters.size())});
  s.cardLife += fighter.cardLife;
  s.lifeLeft += fighter.cardLife;
  s.fighters.push_back(std::move(fighter));
  s.fighterCount = static_cast<int64_t>(s.fighters.size());
}

int findOrAddPlayer(AnalysisRun& run, const std::string& name, int race, const std::string& clan) {
  auto [it, inserted] = run.playerLookup.try_emplace(playerKey(name, race),
                                                     static_cast<int>(run.playerTotals.size()));
  if (inserted) run.playerTotals.push_back(freshRegistryEntry(name, race, clan));
  return it->second;
}

int findOrAddClan(AnalysisRun& run, const std::string& name, bool* created) {
  auto [it, inserted] =
      run.clanLookup.try_emplace(name, static_cast<int>(run.clanTotals.size()));
  if (inserted) {
    ClanTotals clan;
    clan.name = name;
    run.clanTotals.push_back(std::move(clan));
  }
  if (created) *created = inserted;
  return it->second;
}

}  // namespace obleg::analyzer
