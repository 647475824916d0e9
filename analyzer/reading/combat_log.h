// The combat log: round headers and one list item per event, up to the line
// "WYNIK STARCIA", followed by the result table of all participants.
#pragma once

#include <string>
#include <string_view>

#include "analyzer/base/combat_log_sink.h"
#include "analyzer/base/records.h"
#include "analyzer/reading/event_line.h"
#include "analyzer/reading/line_reader.h"

namespace obleg::analyzer {

// The verb after an event's first bold name, told by its first two letters:
// "ko" (knocked out), "at" (attacks), "za" (attacks critically).
enum class EventVerb { kOther, kKnockOut, kAttack, kCriticalAttack };
// The verb of an event's outcome, after its first ", ": "zo" (hit), "un"
// (missed), "wy" (dodged).
enum class OutcomeVerb { kOther, kHit, kMiss, kDodge };

EventVerb eventVerbOf(std::string_view firstTwoLetters);
OutcomeVerb outcomeVerbOf(std::string_view firstTwoLetters);

// One event line of the log while it is processed. The texts point into the
// line and are valid while it is.
struct CombatEvent {
  std::string_view text;       // the list item's content without its tags
  std::string_view className;  // value of the item's class attribute
  std::string_view actorName;  // first bold name
  std::string_view targetName;  // bold name after ", "
  int actor = -1;   // participant index, -1 when not found
  int target = -1;
  int actorSide = -1;  // -1 when no side is known
  int targetSide = -1;
  EventVerb verb = EventVerb::kOther;  // the word after the first name
  std::string_view weaponText;         // weapon or heal source
  std::string_view healedText;         // a heal's amount, before the outcome
  OutcomeVerb outcomeVerb = OutcomeVerb::kOther;
  std::string_view amountText;   // damage in the outcome
  bool attackFlag = false;
  bool criticalFlag = false;
};

// Cuts every text of a scanned event line as the report spells it (no
// decoding yet); participants and flags are left to the parser.
CombatEvent cutEvent(const EventLine& line);
CombatEvent cutEvent(std::string_view line);

// Reads the log from the current line on, counting every event into the
// participants and the sides and handing page and replay lines to `sink`.
// `carry` holds the previous event's participants, from an earlier report's
// log at first. Returns the line after "WYNIK STARCIA" (the result table), or
// the empty text when the report ends first. The round counter is 0 afterwards.
std::string parseCombatLog(LineReader& reader, SiegeReport& siege, LogCarry& carry,
                           CombatLogSink& sink);

// Reads every participant's damage, kills, life and reputation from the
// result line and sums them per side.
void parseResultTable(std::string_view line, SiegeReport& siege);

}  // namespace obleg::analyzer
