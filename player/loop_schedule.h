// The clocks of the playback loop: drawing, input, logic and the one-second
// mark each run when their own interval has passed since they last ran. A
// late section runs once, it does not catch up. Times are microseconds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "replay/replay_contract.h"

namespace obleg::player {

inline constexpr int64_t kFrameInterval = replay::kFrameInterval;
inline constexpr int64_t kInputInterval = replay::kInputInterval;
inline constexpr int64_t kLogicInterval = replay::kLogicInterval;
inline constexpr int64_t kSecond = 1'000'000;

class LoopSchedule {
 public:
  // Drawing, input and logic run at the first pass; the one-second mark
  // counts from `start`.
  explicit LoopSchedule(int64_t start) : lastSecond_(start) {}

  // Each is asked once per pass, in this order; true when the section runs
  // now, which restarts its clock.
  bool frameDue(int64_t now) { return due(now, lastFrame_, kFrameInterval, frames_); }
  bool inputDue(int64_t now) { return due(now, lastInput_, kInputInterval, inputs_); }
  bool logicDue(int64_t now) { return due(now, lastLogic_, logicInterval_, logicTicks_); }
  // At the mark the counts of the second just ended become the shown ones.
  bool secondDue(int64_t now) {
    if (now - lastSecond_ < kSecond) return false;
    lastSecond_ = now;
    framesPerSecond_ = frames_;
    logicTicksPerSecond_ = logicTicks_;
    frames_ = inputs_ = logicTicks_ = 0;
    return true;
  }

  // 0.5x playback stretches the logic interval; faster speeds run several
  // steps per tick instead (see the loop).
  void setLogicInterval(int64_t interval) { logicInterval_ = interval; }

  // Time until the next section is due (0 when one is due now): the loop
  // sleeps no longer than that, so a 5 ms nap does not make every section
  // late by up to a pass.
  int64_t untilNextDue(int64_t now) const {
    int64_t next = lastSecond_ + kSecond;
    for (const auto& [last, interval] : {std::pair{lastFrame_, kFrameInterval},
                                         {lastInput_, kInputInterval},
                                         {lastLogic_, logicInterval_}}) {
      if (last == kNever) return 0;
      next = std::min(next, last + interval);
    }
    return std::max<int64_t>(next - now, 0);
  }

  int framesPerSecond() const { return framesPerSecond_; }
  int logicTicksPerSecond() const { return logicTicksPerSecond_; }

 private:
  static bool due(int64_t now, int64_t& last, int64_t interval, int& count) {
    if (last != kNever && now - last < interval) return false;
    last = now;
    ++count;
    return true;
  }

  static constexpr int64_t kNever = INT64_MIN;
  int64_t lastFrame_ = kNever;
  int64_t lastInput_ = kNever;
  int64_t lastLogic_ = kNever;
  int64_t lastSecond_;
  int64_t logicInterval_ = kLogicInterval;
  int frames_ = 0, inputs_ = 0, logicTicks_ = 0;
  int framesPerSecond_ = 0, logicTicksPerSecond_ = 0;
};

}  // namespace obleg::player
