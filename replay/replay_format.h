// The replay file: the whole contract between the analyzer, which writes one
// file per accepted siege, and the player, which reads it back.
//
// A line is a sequence of fields, each followed by ";" (the last one too);
// the writer ends every line with CR LF. Field 1 is the line kind:
//   1  a fighter:  side; position; nick; clan; race; level; sex; life; agility; perception
//   2  an event:   round; side; type; actor; target; text; amount
//   4  a heal:     round; side; 5; healer; 0; name; amount
//
// The reader looks for each ";" from one character after the start of its
// field, so an empty field would swallow the next one, and it has no escape
// for a ";" inside a field. Text fields are therefore written with every ";"
// turned into "," and an empty text as one blank: every line then splits into
// exactly the fields it was built from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "replay/replay_contract.h"

namespace obleg::replay {

inline constexpr int kReplayHealType = kEventHeal;

struct ReplayFighterFields {
  int side = 0;
  int position = 0;
  std::string_view nick;
  std::string_view clan;
  int race = -1;  // -1 for a mob
  int64_t level = 0;
  std::string_view sex;
  int64_t life = 0;
  int64_t agility = 0;
  int64_t perception = 0;
};

// A text field as it is written: ";" becomes ",", an empty text one blank.
std::string replayTextField(std::string_view text);

// Lines without their CR LF.
std::string replayFighterLine(const ReplayFighterFields& fighter);
std::string replayEventLine(int64_t round, int side, int type, int actor, int target,
                            std::string_view text, int64_t amount);
std::string replayHealLine(int64_t round, int side, int healer, std::string_view name,
                           int64_t amount);
// The same event and heal lines appended to `out`.
void appendReplayEventLine(std::string& out, int64_t round, int side, int type, int actor,
                           int target, std::string_view text, int64_t amount);
void appendReplayHealLine(std::string& out, int64_t round, int side, int healer,
                          std::string_view name, int64_t amount);

// The reader's split of one line (without its line end): each field runs from
// its start to the next ";" found from one character after that start; text
// after the last ";" is ignored.
std::vector<std::string_view> splitReplayFields(std::string_view line);

}  // namespace obleg::replay
