// The reader's side of the replay file: every kind-1 (fighter) and kind-2
// (event) line in file order, split by the reader's rule. Lines of any other
// kind, heal lines included, are passed over. Capacities and references are
// the player's business; this only reads.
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
};

struct ReadEventLine {
  int round = 0;
  int side = 0;
  int type = 0;
  int actor = 0;
  int target = 0;
  std::string weapon;
  int damage = 0;
};

struct ReplayLines {
  std::vector<ReadFighterLine> fighters;  // n-th entry: participant index n
  std::vector<ReadEventLine> events;
};

// A number field: leading blanks, optional sign, digits, optional fraction and
// exponent; whatever cannot continue the number ends it; no number reads as 0.
// Rounded to the nearest integer, halves to even, and held within int.
int replayNumber(std::string_view field);

// Reads the whole text of a replay file. Lines end with LF or CR LF. Field
// slots carry over from one line to the next: a line with fewer fields keeps
// the later fields of the line before it. At most 11 fields are read.
ReplayLines readReplayLines(std::string_view text);

}  // namespace obleg::replay
