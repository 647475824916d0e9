/*
 * Tests the key-to-command mapping. It checks that every command in the shared table can be
 * reached from some window key, and that chosen keys give the expected commands, including keys
 * with none.
 */
#include "player/key_commands.h"

#include <gtest/gtest.h>

#include <set>

#include "replay/replay_contract.h"

namespace obleg::player {

using platform::Key;
namespace {

// The keys tried by the coverage test. A key left out of this list makes its command look
// unreachable.
const platform::Key kAllKeys[] = {Key::kEscape, Key::kSpace,  Key::kBackspace, Key::kEnter,
                                  Key::kOne,    Key::kTwo,    Key::kThree,     Key::kFour,
                                  Key::kFive,   Key::kSix,    Key::kSeven,     Key::kLeft,
                                  Key::kRight,  Key::kPageUp, Key::kPageDown,  Key::kHome,
                                  Key::kEnd,    Key::kH,      Key::kOther};

// Every command of the shared key table reaches the desktop player through
// some key, so a key added to the table for the browser cannot be missing here.
TEST(KeyCommands, TheWindowHasAKeyForEveryCommandOfTheSharedTable) {
  std::set<int> reachable;
  // Keys without a command add kCommandNone to the set, which does not affect the check.
  for (platform::Key key : kAllKeys) reachable.insert(commandOf(key));
  for (int command : replay::kKeyCommands) EXPECT_TRUE(reachable.count(command)) << command;
}

TEST(KeyCommands, KeysByTheirBrowserNames) {
  using namespace replay;
  struct Case {
    platform::Key key;
    int command;
  };
  const Case cases[] = {
      {platform::Key::kSpace, kCommandPause},        {platform::Key::kEscape, kCommandQuit},
      {platform::Key::kOne, kCommandSpeed + 0},      {platform::Key::kSeven, kCommandSpeed + 6},
      {platform::Key::kRight, kCommandNextEvent},    {platform::Key::kLeft, kCommandPreviousEvent},
      {platform::Key::kPageDown, kCommandNextRound}, {platform::Key::kHome, kCommandFirstEvent},
      {platform::Key::kH, kCommandKeyList},          {platform::Key::kEnter, kCommandNone},
      {platform::Key::kOther, kCommandNone},
  };
  for (const Case& c : cases) EXPECT_EQ(commandOf(c.key), c.command) << static_cast<int>(c.key);
  // The upper-case name gives the same command as "h".
  EXPECT_EQ(commandOfKey("H"), kCommandKeyList);
  EXPECT_EQ(commandOfKey("ArrowUp"), kCommandNone);
  // An unknown name and an empty name both give kCommandNone.
  EXPECT_EQ(commandOfKey(""), kCommandNone);
}

}  // namespace
}  // namespace obleg::player
