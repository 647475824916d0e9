/*
 * Animates each siege event one logic tick at a time and applies its effect on fighters' hp and
 * the side totals. advance takes the event at Playback::current. Deaths and heals apply at once,
 * while blows run a phase machine (walkActorAlone or meetInTheMiddle) that moves fighters with
 * walkTo and calls applyDamage at the hit. seekToEvent rebuilds the same totals without animation.
 * The round helpers treat each run of equal round numbers as one round.
 */
#include "player/playback.h"

#include <algorithm>

namespace obleg::player {

namespace {

using replay::kAfterTicks;
using replay::kMeetTicks;
using replay::kStep;

// Moves a whole kStep toward the goal, or returns 1 without moving once less than kStep remains,
// so a walk may stop up to kStep - 1 short of its point. With kStep 10, a distance of 25 moves 10
// and a distance of -9 moves nothing.
int stepAxis(int& coordinate, int distance) {
  if (distance >= kStep) {
    coordinate += kStep;
    return 0;
  }
  if (distance <= -kStep) {
    coordinate -= kStep;
    return 0;
  }
  return 1;
}

// Phase 0 only spends a tick. Phase 1 walks to the target and hits on the tick that finds arrival,
// and later phases walk home, so a 60-step walk takes 61 ticks.
void walkActorAlone(Siege& siege, Playback& playback) {
  const ReplayEvent& event = siege.events[playback.current];
  ReplayFighter& actor = siege.fighters[event.actor];
  const ReplayFighter& target = siege.fighters[event.target];
  switch (playback.phase) {
    case 0:
      playback.phase = 1;
      break;
    case 1: {
      const int besideX = event.side == 0 ? target.homeX - kCellSize : target.homeX + kCellSize;
      if (walkTo(actor, besideX, target.homeY) == 2) {
        applyDamage(siege, playback.current, event.side);
        playback.phase = 2;
      }
      break;
    }
    default:
      if (walkTo(actor, actor.homeX, actor.homeY) == 2) {
        playback.phase = 0;
        ++playback.current;
      }
      break;
  }
}

void meetInTheMiddle(Siege& siege, Playback& playback) {
  const ReplayEvent& event = siege.events[playback.current];
  ReplayFighter& actor = siege.fighters[event.actor];
  ReplayFighter& target = siege.fighters[event.target];
  const bool alone = event.actor == event.target;  // one fighter cannot walk two ways
  switch (playback.phase) {
    case 0:
      playback.phase = 1;
      break;
    case 1: {
      const int left = kCentreX - 80;
      const int right = kCentreX + 40;
      int reached = walkTo(actor, event.side == 0 ? left : right, kCentreY);
      // The walks are summed rather than chained so both fighters step on every tick. A lone
      // fighter counts as an arrived target, and 4 means every axis is reached.
      reached += alone ? 2 : walkTo(target, event.side == 0 ? right : left, kCentreY);
      if (reached == 4) playback.phase = 2;
      break;
    }
    case 2:
      // The pre-increment makes the kMeetTicks-th tick the one that applies the blow.
      if (++playback.ticks >= kMeetTicks) {
        playback.ticks = 0;
        applyDamage(siege, playback.current, event.side);
        playback.phase = 3;
      }
      break;
    case 3:
      if (++playback.ticks >= kAfterTicks) {
        playback.ticks = 0;
        playback.phase = 4;
      }
      break;
    default: {
      // Whoever has the same part in the next event stays in the middle.
      const int nextIndex = playback.current + 1;
      const bool hasNext = nextIndex < siege.eventCount();
      const ReplayEvent* next = hasNext ? &siege.events[nextIndex] : nullptr;
      // Only the same role counts: an actor who becomes the next event's target still walks home.
      const bool actorStays = next != nullptr && next->actor == event.actor;
      const bool targetStays = next != nullptr && next->target == event.target;
      int arrived = actorStays ? 2 : walkTo(actor, actor.homeX, actor.homeY);
      arrived += targetStays || alone ? 2 : walkTo(target, target.homeX, target.homeY);
      if (arrived == 4) {
        playback.phase = 0;
        ++playback.current;
      }
      break;
    }
  }
}

}  // namespace

int stepToward(ReplayFighter& fighter, int dx, int dy) {
  return stepAxis(fighter.x, dx) + stepAxis(fighter.y, dy);
}

int walkTo(ReplayFighter& fighter, int x, int y) {
  return stepToward(fighter, x - fighter.x, y - fighter.y);
}

// For example, 70 damage on 50 hp deals 50, a blow on 0 hp deals 0, and -40 deals 0. advance
// credits the event's side and seekToEvent the actor's side, which differ when a line's side
// disagrees with its actor.
void applyDamage(Siege& siege, int index, int creditedSide) {
  const ReplayEvent& event = siege.events[index];
  ReplayFighter& target = siege.fighters[event.target];
  // Never more than the target has left, and never a negative blow.
  const int d = std::clamp(event.damage, 0, std::max(target.hp, 0));
  siege.sides[creditedSide].damageDealt += d;
  siege.sides[target.side].lifeNow -= d;
  target.hp -= d;
}

void applyUnanimated(Siege& siege, int index) {
  const ReplayEvent& event = siege.events[index];
  ReplayFighter& actor = siege.fighters[event.actor];
  if (event.type == replay::kEventDeath) {
    actor.down = true;
  } else if (event.type == replay::kEventHeal) {
    // At 35 of 50 hp, a heal of 500 gives 15. A death leaves hp as it is.
    const int gain = std::clamp(event.damage, 0, std::max(actor.maxHp - actor.hp, 0));
    actor.hp += gain;
    siege.sides[actor.side].lifeNow += gain;
  }
}

void advance(Siege& siege, Playback& playback, PresentationStyle style) {
  if (playback.current >= siege.eventCount()) return;
  if (siege.events[playback.current].type >= kFirstUnanimatedType) {
    applyUnanimated(siege, playback.current);
    ++playback.current;
    return;
  }
  if (style == PresentationStyle::kBothMeet) {
    meetInTheMiddle(siege, playback);
  } else {
    walkActorAlone(siege, playback);
  }
}

// Phase and ticks are cleared too, so a half-played animation restarts from phase 0 with everyone
// home. An index equal to the event count applies every event.
void seekToEvent(Siege& siege, Playback& playback, int index) {
  index = std::clamp(index, 0, siege.eventCount());
  for (ReplaySide& side : siege.sides) {
    side.lifeNow = side.lifeTotal;
    side.damageDealt = 0;
  }
  for (ReplayFighter& f : siege.fighters) {
    f.x = f.homeX;
    f.y = f.homeY;
    f.hp = f.maxHp;
    f.down = false;
  }
  for (int e = 0; e < index; ++e) {
    const ReplayEvent& event = siege.events[e];
    if (event.type < kFirstUnanimatedType) {
      applyDamage(siege, e, siege.fighters[event.actor].side);
    } else {
      applyUnanimated(siege, e);
    }
  }
  playback.current = index;
  playback.phase = 0;
  playback.ticks = 0;
}

int roundAt(const Siege& siege, int index) {
  if (siege.events.empty()) return 0;
  return siege.events[std::clamp(index, 0, siege.eventCount() - 1)].round;
}

// Past the end the loop does not run and the event count is returned. With rounds 0,1,1,2,2, index
// 1 gives 3.
int nextRoundStart(const Siege& siege, int index) {
  const int round = roundAt(siege, index);
  for (int e = std::max(index, 0); e < siege.eventCount(); ++e)
    if (siege.events[e].round != round) return e;
  return siege.eventCount();
}

int previousRoundStart(const Siege& siege, int index) {
  // To the first event of the current round; from there, to the first of the
  // round before it.
  const int from = std::clamp(index, 0, siege.eventCount());
  int start = from;
  const int round = roundAt(siege, start);
  while (start > 0 && siege.events[start - 1].round == round) --start;
  // Having moved back means index was inside its round. Otherwise it was already a round start and
  // the walk goes on through the round before. With rounds 0,1,1,2,2, index 3 gives 1 and index 5
  // gives 3.
  if (start < from || start == 0) return start;
  const int previous = siege.events[start - 1].round;
  while (start > 0 && siege.events[start - 1].round == previous) --start;
  return start;
}

}  // namespace obleg::player
