/*
 * Records each sink callback into the public vector that matches it. Every string_view text is
 * copied into an owned string, so a recording stays valid after the caller's buffer is gone, and
 * each vector keeps its calls in the order they came.
 */
#include "support/recording_sink.h"

namespace obleg::analyzer {

void RecordingSink::roundSummary(int64_t roundNumber, const SiegeSide& side0,
                                 const SiegeSide& side1) {
  // Only the damage and kills of this round and the life left are kept. Index 0 is side0 and index
  // 1 is side1.
  RecordedSummary s;
  s.round = roundNumber;
  s.damage[0] = side0.roundDamage;
  s.damage[1] = side1.roundDamage;
  s.kills[0] = side0.roundKills;
  s.kills[1] = side1.roundKills;
  s.life[0] = side0.lifeLeft;
  s.life[1] = side1.lifeLeft;
  summaries.push_back(s);
}

void RecordingSink::fighterLogLine(int participant, std::string_view text) {
  logLines.emplace_back(participant, std::string(text));
}

void RecordingSink::opponentStats(const Participant& first, const Participant& second) {
  opponents.emplace_back(first.name, second.name);
}

void RecordingSink::replayEvent(const ReplayEvent& e) {
  events.push_back({e.round, e.side, e.type, e.actor, e.target, std::string(e.text), e.amount});
}

void RecordingSink::replayHeal(const ReplayHeal& h) {
  heals.push_back({h.round, h.side, h.healer, std::string(h.name), h.amount});
}

}  // namespace obleg::analyzer
