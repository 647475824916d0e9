/*
 * Turns a window key into a command. It looks up the browser name of the same key in a fixed table
 * and passes that name to replay::commandOfKey, so both players read one key table.
 */
#include "player/key_commands.h"

#include <utility>

#include "replay/replay_contract.h"

namespace obleg::player {

using platform::Key;

int commandOf(platform::Key key) {
  static constexpr std::pair<Key, const char*> kNames[] = {
      {Key::kSpace, " "},          {Key::kEscape, "Escape"},     {Key::kOne, "1"},
      {Key::kTwo, "2"},            {Key::kThree, "3"},           {Key::kFour, "4"},
      {Key::kFive, "5"},           {Key::kSix, "6"},             {Key::kSeven, "7"},
      {Key::kRight, "ArrowRight"}, {Key::kLeft, "ArrowLeft"},    {Key::kPageDown, "PageDown"},
      {Key::kPageUp, "PageUp"},    {Key::kHome, "Home"},         {Key::kEnd, "End"},
      {Key::kH, "h"}};
  // Linear search. A key missing from kNames, such as Enter, gives kCommandNone.
  for (const auto& [k, name] : kNames)
    if (k == key) return replay::commandOfKey(name);
  return replay::kCommandNone;
}

}  // namespace obleg::player
