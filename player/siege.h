// The loaded siege: fighters, both sides and the events, with every fighter
// placed in the layout. Loading keeps what is sound in a damaged replay and
// notes what it left out, so the player can say so.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "replay/replay_contract.h"
#include "replay/replay_reader.h"

namespace obleg::player {

using replay::kCellSize;
using replay::kCentreX;
using replay::kCentreY;
using replay::kFirstUnanimatedType;
using replay::kMaxFighters;
using replay::kScreenHeight;
using replay::kScreenWidth;
using replay::kSlotsPerSide;
// The reader's lines this model is built from.
using replay::ReadEventLine;
using replay::ReadFighterLine;
using replay::ReplayLines;
using replay::readReplayLines;
using replay::replayNumber;

struct ReplayFighter {
  std::string nick;
  std::string shortNick;
  int slot = 0;
  std::string clan;
  int side = 0;
  int race = -1;
  int level = 0;
  std::string sex;
  int hp = 0;
  int maxHp = 0;
  int agility = 0;
  int perception = 0;
  bool down = false;  // his death line has been played
  int x = 0, y = 0;
  int homeX = 0, homeY = 0;
  int labelDx = 0, labelDy = 0;
  bool labelled = true;  // the nick stands beside the cell (not on a close side)
};

struct ReplaySide {
  std::string name;
  std::vector<int> members;  // fighter numbers in slot order
  // Sums over up to 100 fighters of any int life: wider than one life.
  std::int64_t lifeTotal = 0;
  std::int64_t lifeNow = 0;
  std::int64_t damageDealt = 0;
};

struct ReplayEvent {
  int actor = -1;   // fighter number: the one who acts, dies or heals
  int target = -1;  // -1 for none: a death after an unknown actor, a heal
  int side = 0;
  int type = 0;
  std::string weapon;
  int damage = 0;
  int round = 0;
};

// What loading left out of a damaged file, by reason.
struct SkippedLines {
  int badFighters = 0;            // cut short, side, slot or a slot taken twice
  int fightersOverCapacity = 0;   // fighter lines beyond the capacity
  int badEvents = 0;              // cut short, side, type, or fighters that were not loaded
  int total() const { return badFighters + fightersOverCapacity + badEvents; }
};

// How the siege ended, decided from the file by the analyzer's rule: a side
// wins when every fighter of the other side died (side 0 is asked first),
// else it is a draw. Undecided when the file cannot tell: lines were left out,
// or two fighters share a nick, so a death line may stand for either.
struct SiegeOutcome {
  bool decided = false;
  int winner = -1;  // 0 or 1; -1 for a draw
};

struct Siege {
  std::vector<ReplayFighter> fighters;
  std::array<ReplaySide, 2> sides;
  std::vector<ReplayEvent> events;  // every playable event of the file
  SkippedLines skippedLines;
  std::vector<std::string> skipped;  // one line per reason, for the loading screen
  std::vector<int> roundStarts;      // events at which a new round begins (not event 0)
  SiegeOutcome outcome;

  int eventCount() const { return static_cast<int>(events.size()); }
};

// The nick if it has fewer than 8 characters, else its first 6 and ".".
std::string shortNick(const std::string& nick);

// Builds the siege from the file's lines: fighters keep their file numbers;
// a fighter line cut short, beyond the capacity, with a side other than 0 or
// 1, a slot outside the side's places or a slot already taken is left out,
// and so is an event (or heal) cut short, with a side other than 0 or 1, a
// type below 0, or an actor (for an animated event also a target) that names
// no loaded fighter. Every other event is kept, however many there are.
// Every fighter is placed at home with full life.
Siege buildSiege(const ReplayLines& lines);

// Home cells and label offsets: columns of rows, side 0 from the left edge
// towards the centre, side 1 from the right edge; the first three columns
// hold 13 rows, the fourth begins under the event's box and arrow. A side of
// more than 49 stands closer, without nicks beside the cells (see the
// contract's layout constants).
void layoutFighters(Siege& siege);

// The roster printed while loading: per side "Klan >> name <<" and one
// "gracz nr: i -> nick" per member; then an empty line and the event count.
std::vector<std::string> rosterLines(const Siege& siege);

// The outcome of the loaded siege (see SiegeOutcome).
SiegeOutcome decideOutcome(const Siege& siege);

// The closing line once every event has been played: the winner's clan, "REMIS"
// for a draw, no winner when the file cannot tell.
std::string closingLine(const Siege& siege);

}  // namespace obleg::player
