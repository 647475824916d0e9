#include "analyzer/reading/combat_log.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "analyzer/base/report_text.h"
#include "analyzer/base/text_functions.h"
#include "analyzer/base/vocabulary.h"

namespace obleg::analyzer {

namespace {

std::string_view firstTwo(std::string_view word) { return mid(word, 1, 2); }

// A nick of at most 25 characters as the game counts them, where a reference
// such as "&lt;" is one character: never cut inside or after its references.
template <LineMarker kFirst, LineMarker kSecond>
std::string_view reportName(const EventLine& line) {
  constexpr int64_t kMaxCharacters = 25;
  const std::string_view bytes = line.cut<kFirst, kSecond, LineMarker::kEndBold>(kMaxCharacters);
  if (bytes.find('&') == std::string_view::npos) return bytes;
  // The longest reference, "&#x10FFFF;", takes ten bytes.
  return firstReportCharacters(
      line.cut<kFirst, kSecond, LineMarker::kEndBold>(kMaxCharacters * 10), kMaxCharacters);
}

// Participant numbers by nick, built once per report so that finding a name
// does not cost a walk over the fighters for every event. Each map keeps the
// first fighter with a nick, as a search in card order would.
class NameIndex {
 public:
  explicit NameIndex(const SiegeReport& siege) {
    for (int p = 0; p < siege.participantCount(); ++p) {
      const Participant& fighter = siege.participant(p);
      all_.try_emplace(fighter.name, p);
      bySide_[siege.participants[static_cast<size_t>(p)].side].try_emplace(fighter.name, p);
    }
  }
  int inSide(int side, std::string_view name) const { return find(bySide_[side], name); }
  int anywhere(std::string_view name) const { return find(all_, name); }

 private:
  using Map = std::unordered_map<std::string_view, int>;
  static int find(const Map& map, std::string_view name) {
    const auto it = map.find(name);
    return it == map.end() ? -1 : it->second;
  }
  std::array<Map, 2> bySide_;
  Map all_;
};

// Closes the round that has just ended: each side loses the life the other
// side's round damage took (never below 0), the summary row goes out, and the
// round counters start again.
void closeRound(SiegeReport& siege, CombatLogSink& sink) {
  SiegeSide& s0 = siege.sides[0];
  SiegeSide& s1 = siege.sides[1];
  s0.lifeLeft = std::max<int64_t>(0, s0.lifeLeft - s1.roundDamage);
  s1.lifeLeft = std::max<int64_t>(0, s1.lifeLeft - s0.roundDamage);
  sink.roundSummary(siege.roundCounter, s0, s1);
  for (SiegeSide* side : {&s0, &s1}) {
    side->roundDamage = 0;
    side->roundKills = 0;
  }
}

// A line holding a div element: a round header, or any other div of the log.
void processRoundLine(std::string_view line, SiegeReport& siege, CombatLogSink& sink) {
  const int64_t header = findFrom(line, "RUNDA");
  const int64_t number = readInt(header > 0 ? mid(line, header + 6, 3) : mid(line, 6, 3));
  if (number != 0) siege.round = number;
  if (siege.round > 1) closeRound(siege, sink);
  if (siege.round > 0) ++siege.roundCounter;
}

void locateParticipants(CombatEvent& e, const SiegeReport& siege, const NameIndex& names) {
  if (e.className == "atkHit" || e.className == "defHit") {
    e.actorSide = e.className == "atkHit" ? 0 : 1;
    e.targetSide = 1 - e.actorSide;
    e.actor = names.inSide(e.actorSide, e.actorName);
    e.target = names.inSide(e.targetSide, e.targetName);
    return;
  }
  e.actor = names.anywhere(e.actorName);
  e.target = names.anywhere(e.targetName);
  if (e.actor >= 0) e.actorSide = siege.participants[static_cast<size_t>(e.actor)].side;
  if (e.target >= 0) e.targetSide = siege.participants[static_cast<size_t>(e.target)].side;
}

// The held form of a text cut from the log: the cut itself when it needs no
// decoding, else its decoding kept in `storage`.
std::string_view held(std::string_view raw, std::string& storage) {
  if (!needsReportDecoding(raw)) return raw;
  assignDecodedReportText(storage, raw);
  return storage;
}

void processEvent(const EventLine& line, SiegeReport& siege, LogCarry& carry,
                  const NameIndex& names, CombatLogSink& sink) {
  CombatEvent e = cutEvent(line);
  std::string actorName, targetName, weaponText;
  e.actorName = held(e.actorName, actorName);
  e.targetName = held(e.targetName, targetName);
  locateParticipants(e, siege, names);
  if (e.actor >= 0) sink.fighterLogLine(e.actor, e.text);
  if (e.target >= 0) sink.fighterLogLine(e.target, e.text);
  Participant* actor = e.actor >= 0 ? &siege.participant(e.actor) : nullptr;
  Participant* target = e.target >= 0 ? &siege.participant(e.target) : nullptr;

  if (actor && e.verb == EventVerb::kKnockOut) {
    actor->roundsSurvived = siege.round - 1;
    actor->roundsFought = siege.round;
    ++siege.sides[1 - e.actorSide].roundKills;
    if (!carry.known) carry.needed = true;
    sink.replayEvent({siege.round, e.actorSide, ReplayEventType::kDeath, e.actor,
                      carry.previousActor, e.className, 0});
  }

  if (target) {
    // The attack part: what was used, and by whom.
    if (e.verb == EventVerb::kAttack || e.verb == EventVerb::kCriticalAttack) {
      e.attackFlag = true;
      e.criticalFlag = e.verb == EventVerb::kCriticalAttack;
      e.weaponText = held(e.weaponText, weaponText);
      if (actor) {
        ++actor->attacks;
        actor->weapon = e.weaponText;
      }
    } else if (e.className == "heal") {
      e.weaponText = held(e.weaponText, weaponText);
      if (actor) actor->weapon = e.weaponText;
      sink.replayHeal({siege.round, e.actorSide, e.actor, e.weaponText, readInt(e.healedText)});
    } else {
      e.weaponText = held(e.weaponText, weaponText);
      if (actor) actor->weapon = e.weaponText;
    }

    const bool counted = actor && e.attackFlag;
    if (e.outcomeVerb == OutcomeVerb::kHit) {
      const int64_t amount = readInt(e.amountText);
      if (counted) ++actor->hits;
      ++target->hitsTaken;
      if (counted) ++actor->attacksNotDodged;
      if (actor) {
        siege.sides[siege.participants[static_cast<size_t>(e.actor)].side].roundDamage += amount;
        if (e.criticalFlag) actor->bestCrit = std::max(actor->bestCrit, amount);
        sink.replayEvent({siege.round, e.actorSide,
                          e.criticalFlag ? ReplayEventType::kCritical : ReplayEventType::kHit,
                          e.actor, e.target, e.weaponText, amount});
      }
    } else if (e.outcomeVerb == OutcomeVerb::kMiss) {
      ++target->evasions;
      if (counted) ++actor->attacksNotDodged;
      if (actor) {
        sink.replayEvent({siege.round, e.actorSide, ReplayEventType::kMiss, e.actor, e.target,
                          e.weaponText, 0});
      }
    } else if (e.outcomeVerb == OutcomeVerb::kDodge) {
      ++target->evasions;
      ++target->dodges;
      if (actor) {
        sink.replayEvent({siege.round, e.actorSide, ReplayEventType::kDodge, e.actor, e.target,
                          e.weaponText, 0});
      }
    }
  }

  carry.previousActor = e.actor;
  carry.previousTarget = e.target;
  carry.known = true;
  if (actor && target) sink.opponentStats(*actor, *target);
}

// The number in up to `length` characters after position `at`.
int64_t numberAfter(std::string_view line, int64_t at, int64_t length) {
  return readInt(mid(line, at + 1, length));
}

}  // namespace

EventVerb eventVerbOf(std::string_view firstTwoLetters) {
  if (firstTwoLetters == "ko") return EventVerb::kKnockOut;
  if (firstTwoLetters == "at") return EventVerb::kAttack;
  if (firstTwoLetters == "za") return EventVerb::kCriticalAttack;
  return EventVerb::kOther;
}

OutcomeVerb outcomeVerbOf(std::string_view firstTwoLetters) {
  if (firstTwoLetters == "zo") return OutcomeVerb::kHit;
  if (firstTwoLetters == "un") return OutcomeVerb::kMiss;
  if (firstTwoLetters == "wy") return OutcomeVerb::kDodge;
  return OutcomeVerb::kOther;
}

CombatEvent cutEvent(const EventLine& line) {
  using M = LineMarker;
  CombatEvent e;
  e.text = line.itemText();
  e.className = line.cut<M::kListItem, M::kEquals, M::kClose>(25);
  e.actorName = beforeParen(reportName<M::kListItem, M::kItemBold>(line));
  e.targetName = beforeParen(reportName<M::kEndBoldComma, M::kCommaBold>(line));
  e.verb = eventVerbOf(firstTwo(line.cut<M::kBold, M::kEndBoldSpace, M::kSpaceBold>(15)));
  const bool attack = e.verb == EventVerb::kAttack || e.verb == EventVerb::kCriticalAttack;
  // A critical attack names its weapon as the third bold item.
  e.weaponText = e.verb == EventVerb::kCriticalAttack
                     ? line.cut<M::kSpaceBold, M::kSpaceBold, M::kEndBoldComma>(75)
                     : line.cut<M::kEndBold, M::kSpaceBold, M::kEndBoldComma>(attack ? 75 : 30);
  if (!attack && e.className == "heal") {
    e.healedText = line.cut<M::kEndBoldO, M::kBold, M::kEndBold>(5);
  }
  // The outcome part, from the first ", " on.
  const size_t outcome = line.outcomeStart();
  e.amountText = line.cut<M::kEndBold, M::kZaBold, M::kEndBold>(5, outcome);
  e.outcomeVerb =
      outcomeVerbOf(firstTwo(line.cut<M::kBold, M::kEndBoldSpace, M::kSpaceBold>(25, outcome)));
  return e;
}

CombatEvent cutEvent(std::string_view line) {
  EventLine scanned;
  scanned.scan(line);
  return cutEvent(scanned);
}

std::string parseCombatLog(LineReader& reader, SiegeReport& siege, LogCarry& carry,
                           CombatLogSink& sink) {
  const NameIndex names(siege);
  std::string resultLine;
  EventLine line;  // its marker lists are reused from line to line
  while (true) {
    line.scan(reader.readLine());
    if (line.isEvent()) {
      processEvent(line, siege, carry, names, sink);
    } else if (line.isDiv()) {
      processRoundLine(line.line(), siege, sink);
    }
    if (line.endsLog()) {
      resultLine = reader.readLine();
      break;
    }
    if (reader.atEnd()) break;  // the log never reached its end marker
  }
  siege.roundCounter = 0;
  return resultLine;
}

void parseResultTable(std::string_view line, SiegeReport& siege) {
  // Against monsters kills count as monster kills and no reputation is given.
  const bool defendersAreMobs = isMobSide(siege.sides[1]);
  for (int s = 0; s < 2; ++s) {
    SiegeSide& side = siege.sides[s];
    const bool opponentsAreMobs = isMobSide(siege.sides[1 - s]);
    side.damage = side.agilitySum = side.perceptionSum = side.life = side.levelSum = 0;
    side.kills = side.mobKills = side.reputationSum = 0;
    for (Participant& f : side.fighters) {
      const std::string& nick = f.reportName.empty() ? f.name : f.reportName;
      int64_t at = findFrom(line, nick + "</");
      if (at == 0) at = findFrom(line, nick + " (");
      const int64_t cell = findFrom(line, "<td>", at);
      const int64_t slash = findFrom(line, "/", cell);
      f.damage = readInt(from(line, cell + 4));
      (opponentsAreMobs ? f.mobKills : f.kills) = numberAfter(line, slash, 5);
      const int64_t lifeCell = findFrom(line, "<td class=", at);
      const int64_t lifeOpen = findFrom(line, ">", lifeCell);
      const int64_t lifeSlash = findFrom(line, "/", lifeCell);
      f.life = numberAfter(line, lifeSlash, 7);
      f.lifeLeft = numberAfter(line, lifeOpen, 7);
      f.lifeLost = f.life - f.lifeLeft;
      const int64_t repCell = findFrom(line, "<td>", lifeSlash);
      f.reputation = defendersAreMobs ? 0 : numberAfter(line, repCell + 3, 5);

      side.damage += f.damage;
      side.agilitySum += f.agility;
      side.perceptionSum += f.perception;
      side.life += f.life;
      side.kills += f.kills;
      side.levelSum += f.level;
      side.mobKills += f.mobKills;
      side.reputationSum += f.reputation;
      if (f.roundsSurvived == -1) f.roundsSurvived = siege.round;
      if (f.roundsFought == -1) f.roundsFought = siege.round;
      for (int r = 0; r < kRaceCount; ++r) {
        if (findFrom(f.raceText, races()[static_cast<size_t>(r)].matchFragment) > 0) {
          f.race = r;
          ++side.raceCounts[static_cast<size_t>(r)];
        }
      }
    }
  }
}

}  // namespace obleg::analyzer
