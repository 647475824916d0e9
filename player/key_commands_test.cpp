#include "player/key_commands.h"

#include <gtest/gtest.h>

#include <set>

#include "replay/replay_contract.h"

namespace obleg::player {
namespace {

const Key kAllKeys[] = {Key::kEscape, Key::kSpace, Key::kBackspace, Key::kEnter, Key::kOne,
                        Key::kTwo,    Key::kThree, Key::kFour,      Key::kFive,  Key::kSix,
                        Key::kSeven,  Key::kLeft,  Key::kRight,     Key::kPageUp, Key::kPageDown,
                        Key::kHome,   Key::kEnd,   Key::kH,         Key::kOther};

// Every command of the shared key table reaches the desktop player through
// some key, so a key added to the table for the browser cannot be missing here.
TEST(KeyCommands, TheWindowHasAKeyForEveryCommandOfTheSharedTable) {
  std::set<int> reachable;
  for (Key key : kAllKeys) reachable.insert(commandOf(key));
  for (int command : replay::kKeyCommands) EXPECT_TRUE(reachable.count(command)) << command;
}

TEST(KeyCommands, KeysByTheirBrowserNames) {
  using namespace replay;
  struct Case {
    Key key;
    int command;
  };
  const Case cases[] = {
      {Key::kSpace, kCommandPause},         {Key::kEscape, kCommandQuit},
      {Key::kOne, kCommandSpeed + 0},       {Key::kSeven, kCommandSpeed + 6},
      {Key::kRight, kCommandNextEvent},     {Key::kLeft, kCommandPreviousEvent},
      {Key::kPageDown, kCommandNextRound},  {Key::kHome, kCommandFirstEvent},
      {Key::kH, kCommandKeyList},           {Key::kEnter, kCommandNone},
      {Key::kOther, kCommandNone},
  };
  for (const Case& c : cases) EXPECT_EQ(commandOf(c.key), c.command) << static_cast<int>(c.key);
  EXPECT_EQ(commandOfKey("H"), kCommandKeyList);
  EXPECT_EQ(commandOfKey("ArrowUp"), kCommandNone);
  EXPECT_EQ(commandOfKey(""), kCommandNone);
}

}  // namespace
}  // namespace obleg::player
