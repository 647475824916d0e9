// A combat-log sink for tests: records every call with copies of its texts.
#pragma once

#include <string>
#include <vector>

#include "analyzer/base/combat_log_sink.h"

namespace obleg::analyzer {

// One round's figures. Each two-element array holds side 0 at index 0 and side 1 at index 1.
struct RecordedSummary {
  int64_t round = 0;
  int64_t damage[2] = {0, 0};
  int64_t kills[2] = {0, 0};
  int64_t life[2] = {0, 0};
};

// A copy of one replay event. Side, actor and target start at -1. The defaulted operator== lets a
// test compare a whole expected list with one equality.
struct RecordedEvent {
  int64_t round = 0;
  int side = -1;
  ReplayEventType type = ReplayEventType::kHit;
  int actor = -1;
  int target = -1;
  std::string text;
  int64_t amount = 0;
  bool operator==(const RecordedEvent&) const = default;
};

struct RecordedHeal {
  int64_t round = 0;
  int side = -1;
  int healer = -1;
  std::string name;
  int64_t amount = 0;
  bool operator==(const RecordedHeal&) const = default;
};

// Calls are kept in public vectors, one per callback, in the order they arrive, and tests read
// those vectors directly.
class RecordingSink : public CombatLogSink {
 public:
  void roundSummary(int64_t roundNumber, const SiegeSide& side0, const SiegeSide& side1) override;
  void fighterLogLine(int participant, std::string_view text) override;
  void opponentStats(const Participant& first, const Participant& second) override;
  void replayEvent(const ReplayEvent& event) override;
  void replayHeal(const ReplayHeal& heal) override;

  std::vector<RecordedSummary> summaries;
  std::vector<std::pair<int, std::string>> logLines;  // participant, text
  std::vector<std::pair<std::string, std::string>> opponents;  // first, second name
  std::vector<RecordedEvent> events;
  std::vector<RecordedHeal> heals;
};

}  // namespace obleg::analyzer
