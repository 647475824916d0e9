// What the combat-log parser hands on to be written. The parser only counts
// and classifies; whoever implements this interface (the siege writers, or a
// recording double in tests) turns the calls into page and replay lines.
#pragma once

#include <cstdint>
#include <string_view>

#include "analyzer/base/records.h"
#include "replay/replay_contract.h"

namespace obleg::analyzer {

// The replay file's event types: the replay contract owns them.
using ReplayEventType = replay::EventType;

struct ReplayEvent {
  int64_t round = 0;
  int side = -1;  // acting side; -1 when no side is known
  ReplayEventType type = ReplayEventType::kHit;
  int actor = -1;   // participant index (for a death: the fighter who dies)
  int target = -1;  // participant index (for a death: the previous event's actor)
  std::string_view text;  // weapon text; for a death, the line's class word
  int64_t amount = 0;     // damage for hits and critical hits, else 0
};

struct ReplayHeal {
  int64_t round = 0;
  int side = -1;
  int healer = -1;  // participant index, -1 when not found
  std::string_view name;
  int64_t amount = 0;
};

class CombatLogSink {
 public:
  virtual ~CombatLogSink() = default;
  // A round has been closed: its summary row goes to the siege page. The
  // sides carry this round's damage and kills and the life they have left.
  virtual void roundSummary(int64_t roundNumber, const SiegeSide& side0, const SiegeSide& side1) = 0;
  // A combat-log entry's text (without the trailing "<br>") for the fighter
  // page of participant `participant`.
  virtual void fighterLogLine(int participant, std::string_view text) = 0;
  // Both named fighters of an entry were found.
  virtual void opponentStats(const Participant& first, const Participant& second) = 0;
  virtual void replayEvent(const ReplayEvent& event) = 0;
  virtual void replayHeal(const ReplayHeal& heal) = 0;
};

}  // namespace obleg::analyzer
