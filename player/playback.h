// Playing the siege back: the walks of each event's animation, the damage it
// applies and rebuilding the state at any event. Plain code, ticked by the
// player's loop once per logic tick.
#pragma once

#include "player/siege.h"

namespace obleg::player {

enum class PresentationStyle { kActorWalks = 2, kBothMeet = 3 };

struct Playback {
  int current = 0;  // event being played, 0 ... event count
  int phase = 0;    // 0-4, step of the current event's animation
  int ticks = 0;    // logic ticks counted in phases 2 and 3 of style 3
};

// Moves the fighter 10 pixels along each axis whose remaining distance (dx,
// dy) is at least 10; returns how many axes were already reached (0-2).
int stepToward(ReplayFighter& fighter, int dx, int dy);

// stepToward the point (x, y).
int walkTo(ReplayFighter& fighter, int x, int y);

// Applies the damage of event `index`: at most the target's hp, credited to
// `creditedSide`, taken from the target's side and the target.
void applyDamage(Siege& siege, int index, int creditedSide);

// What a death or a heal (event `index`) does once it has been played: the
// dying fighter is down; the healer gains the amount, at most up to his full
// life, and so does his side's life (the file names the healer only, not
// whom he healed). Other types do nothing.
void applyUnanimated(Siege& siege, int index);

// One logic tick of playback; does nothing once every event has been played.
void advance(Siege& siege, Playback& playback, PresentationStyle style);

// The state at event `index` (held within 0 ... event count): everyone home
// at full life and standing, the damage, deaths and heals of every earlier
// event applied.
void seekToEvent(Siege& siege, Playback& playback, int index);

// Round of event `index`; past the last event the last event's round, 0
// for a siege without events.
int roundAt(const Siege& siege, int index);

// First event of the round after the one of event `index` (event count when
// none); and going back, the first event of the round of event `index` (past
// the end, of the last round), or when `index` is that event already, the
// first event of the round before it (0 when none).
int nextRoundStart(const Siege& siege, int index);
int previousRoundStart(const Siege& siege, int index);

}  // namespace obleg::player
