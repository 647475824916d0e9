// The reader's side of the replay file: every kind-1 (fighter), kind-2
// (event) and kind-4 (heal) line in file order, split by the reader's rule.
// Lines of any other kind are passed over. Capacities and references are the
// player's business; this only reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace obleg::replay {

struct ReadFighterLine {
  int side = 0;
  int slot = 0;
  std::string nick;
  std::string clan;
  int race = 0;
  int level = 0;
  std::string sex;
  int life = 0;
  int agility = 0;
  int perception = 0;
  // Fewer fields than a fighter line has, or an empty one: the line keeps its
  // participant number but describes nobody.
  bool damaged = false;
};

// A kind-2 line, or a kind-4 heal as the event it plays: type 5, the healer
// as actor, no target (-1), the heal's name as weapon and its amount as damage.
struct ReadEventLine {
  int round = 0;
  int side = 0;
  int type = 0;
  int actor = 0;
  int target = 0;
  std::string weapon;
  int damage = 0;
  // Fewer fields than its kind has, an empty one, or a heal line whose type
  // field is not 5: nothing of it can be trusted.
  bool damaged = false;
};

struct ReplayLines {
  std::vector<ReadFighterLine> fighters;  // n-th entry: participant index n
  std::vector<ReadEventLine> events;      // kind-2 and kind-4 lines in file order
};

// A number field: leading blanks, optional sign, digits, optional fraction and
// exponent; whatever cannot continue the number ends it; no number reads as 0.
// Rounded to the nearest integer, halves to even, and held within int.
int replayNumber(std::string_view field);

// Reads the whole text of a replay file. Lines end with LF or CR LF. A line
// cut short (a truncated download) or holding an empty field, which swallows
// the ";" after it, is marked damaged; nothing is taken over from the line
// before it. At most 11 fields are read.
ReplayLines readReplayLines(std::string_view text);

}  // namespace obleg::replay
