#include "player/siege.h"

#include <gtest/gtest.h>

#include <string>

#include "replay/replay_format.h"

namespace obleg::player {
namespace {

std::string fighter(int side, int slot, const std::string& nick, int life = 100) {
  return replay::replayFighterLine({side, slot, nick, side == 0 ? "Lewi" : "Prawi", 0, 1, "M", life, 5,
                            6}) +
         "\r\n";
}

std::string event(int side, int type, int actor, int target, int damage, int round = 1) {
  return replay::replayEventLine(round, side, type, actor, target, "Miecz", damage) + "\r\n";
}

Siege load(const std::string& text) { return buildSiege(readReplayLines(text)); }

TEST(Siege, ShortNickKeepsSevenCharactersAndCutsEight) {
  EXPECT_EQ(shortNick("Abcdefg"), "Abcdefg");
  EXPECT_EQ(shortNick("Abcdefgh"), "Abcdef.");
  EXPECT_EQ(shortNick(""), "");
}

TEST(Siege, FourteenFightersFillAColumnThenStartTheNext) {
  std::string text;
  for (int i = 0; i < 14; ++i) text += fighter(0, i, "L" + std::to_string(i));
  for (int i = 0; i < 14; ++i) text += fighter(1, i, "Prawy" + std::to_string(i) + "xx");
  const Siege siege = load(text);
  ASSERT_EQ(siege.fighters.size(), 28u);
  const ReplayFighter& left0 = siege.fighters[0];
  EXPECT_EQ(left0.homeX, 60);
  EXPECT_EQ(left0.homeY, 20);
  EXPECT_EQ(left0.labelDx, -16);  // "L0": the label ends at the cell's left edge
  EXPECT_EQ(left0.labelDy, 15);
  EXPECT_EQ(siege.fighters[12].homeY, 20 + 12 * 40);
  EXPECT_EQ(siege.fighters[13].homeX, 160);  // the 14th: second column, row 0
  EXPECT_EQ(siege.fighters[13].homeY, 20);
  const ReplayFighter& right0 = siege.fighters[14];
  EXPECT_EQ(right0.homeX, 700);
  EXPECT_EQ(right0.labelDx, 40);
  EXPECT_EQ(right0.shortNick, "Prawy0.");
  EXPECT_EQ(siege.fighters[27].homeX, 600);
  EXPECT_EQ(siege.fighters[27].homeY, 20);
  EXPECT_EQ(siege.fighters[27].x, 600);  // standing at home
  EXPECT_EQ(siege.sides[1].lifeTotal, 1400);
  EXPECT_EQ(siege.sides[1].lifeNow, 1400);
  EXPECT_EQ(siege.sides[0].name, "Lewi");
}

TEST(Siege, HealLinesAreEventsOfTheirHealerAndChangeNoFighterNumbering) {
  const std::string heal = replay::replayHealLine(1, 0, 0, "Tchnienie", 50) + "\r\n";
  const Siege siege = load(heal + fighter(0, 0, "A") + heal + fighter(1, 0, "B") +
                           event(0, 0, 0, 1, 10) + heal + event(1, 1, 1, 0, 0));
  ASSERT_EQ(siege.fighters.size(), 2u);
  EXPECT_EQ(siege.fighters[1].nick, "B");
  ASSERT_EQ(siege.eventCount(), 5);
  const ReplayEvent& healed = siege.events[3];
  EXPECT_EQ(healed.type, replay::kEventHeal);
  EXPECT_EQ(healed.actor, 0);
  EXPECT_EQ(healed.target, -1);  // the file does not say whom he healed
  EXPECT_EQ(healed.weapon, "Tchnienie");
  EXPECT_EQ(healed.damage, 50);
  EXPECT_EQ(siege.events[4].actor, 1);
  EXPECT_EQ(siege.events[4].type, 1);
  EXPECT_TRUE(siege.skipped.empty());
}

TEST(Siege, RosterListsBothClansAndTheEventCount) {
  const Siege siege = load(fighter(1, 0, "B") + fighter(0, 1, "A2") + fighter(0, 0, "A1"));
  const std::vector<std::string> expected = {
      "Klan >> Lewi <<", "gracz nr: 0 -> A1", "gracz nr: 1 -> A2", "Klan >> Prawi <<",
      "gracz nr: 0 -> B", "", "Liczba atak\xf3w: 0"};
  EXPECT_EQ(rosterLines(siege), expected);
}

TEST(Siege, DamagedFilesKeepWhatIsSoundAndSayWhatWasLeftOut) {
  std::string text = fighter(0, 0, "A") + fighter(1, 0, "B") +
                     fighter(2, 0, "BadSide") +   // file number 2
                     fighter(0, 100, "BadSlot") + // 3
                     fighter(0, -1, "Negative") + // 4
                     fighter(1, 0, "SameSlot") +  // 5
                     fighter(1, 1, "C");          // 6: the third fighter loaded
  text += event(0, 0, 0, 6, 10);   // sound: names C by its file number
  text += event(0, 0, 0, 2, 10);   // target was left out
  text += event(0, 0, 0, 99, 10);  // no such fighter
  text += event(5, 0, 0, 1, 10);   // side outside 0-1
  text += event(0, -3, 0, 1, 10);  // no such type
  text += event(1, 4, 1, -1, 0);   // a death after an unknown actor: sound
  const Siege siege = load(text);
  ASSERT_EQ(siege.fighters.size(), 3u);
  EXPECT_EQ(siege.fighters[2].nick, "C");
  ASSERT_EQ(siege.eventCount(), 2);
  EXPECT_EQ(siege.events[0].target, 2);
  EXPECT_EQ(siege.events[1].type, 4);
  EXPECT_EQ(siege.events[1].target, -1);
  const std::vector<std::string> expected = {"pominieto bledne linie graczy: 4",
                                             "pominieto bledne zdarzenia: 4"};
  EXPECT_EQ(siege.skipped, expected);
}

TEST(Siege, FightersStopAtTheCapacityEveryEventIsKept) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += fighter(0, i, "L" + std::to_string(i));
  for (int i = 0; i < 100; ++i) text += fighter(1, i, "R" + std::to_string(i));
  for (int i = 0; i < 3; ++i) text += fighter(1, i, "X" + std::to_string(i));  // 200 ... 202
  // 6,500 events over 30 rounds, past the old fixed table of 2,001.
  for (int i = 0; i < 6500; ++i)
    text += event(i % 2, 0, i % 2 == 0 ? 0 : 100, i % 2 == 0 ? 100 : 0, 1, 1 + i / 217);
  text += event(0, 0, 0, 201, 1, 30);  // names a fighter beyond the capacity
  const Siege siege = load(text);
  EXPECT_EQ(siege.fighters.size(), 200u);
  ASSERT_EQ(siege.eventCount(), 6500);
  EXPECT_EQ(siege.events.back().round, 30);
  const std::vector<std::string> expected = {"pominieto graczy ponad 200: 3",
                                             "pominieto bledne zdarzenia: 1"};
  EXPECT_EQ(siege.skipped, expected);
  EXPECT_EQ(siege.skippedLines.total(), 4);
  // A mark for each of rounds 2-30, at the first event of the round.
  ASSERT_EQ(siege.roundStarts.size(), 29u);
  EXPECT_EQ(siege.roundStarts.front(), 217);
  EXPECT_EQ(siege.roundStarts.back(), 29 * 217);
}

// Every fighter in view and clear of the event's box (x 324-476 above y 115)
// and of the texts under the scene (from y 550): 49 a side in columns of 13
// with nicks, the fourth beginning at y 120; more stand closer, without nicks.
TEST(Siege, LargeSidesStayInViewClearOfTheEventBox) {
  const auto homes = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += fighter(0, i, "L" + std::to_string(i));
    for (int i = 0; i < count; ++i) text += fighter(1, i, "R" + std::to_string(i));
    return load(text);
  };
  const Siege spread = homes(49);
  EXPECT_EQ(spread.fighters[38].homeY, 20 + 12 * 40);
  EXPECT_EQ(spread.fighters[39].homeX, 360);
  EXPECT_EQ(spread.fighters[39].homeY, 120);
  EXPECT_EQ(spread.fighters[48].homeY, 120 + 9 * 40);
  EXPECT_EQ(spread.fighters[49 + 39].homeX, 400);
  EXPECT_EQ(spread.fighters[49 + 39].homeY, 120);
  EXPECT_TRUE(spread.fighters[48].labelled);
  const Siege close = homes(100);
  EXPECT_EQ(close.fighters[0].homeX, 10);
  EXPECT_EQ(close.fighters[0].homeY, 34);
  EXPECT_EQ(close.fighters[16].homeY, 34 + 16 * 30);
  EXPECT_EQ(close.fighters[17].homeX, 60);
  EXPECT_EQ(close.fighters[99].homeX, 10 + 5 * 50);
  EXPECT_EQ(close.fighters[100].homeX, 750);
  EXPECT_EQ(close.fighters[199].homeX, 750 - 5 * 50);
  EXPECT_FALSE(close.fighters[199].labelled);
  // The current event's label faces the centre: right of a close side 0 cell.
  EXPECT_EQ(close.fighters[0].labelDx, 40);
  EXPECT_EQ(close.fighters[100].labelDx, -8 * 2);  // "R0" ends at the cell's left edge
  for (const Siege* siege : {&spread, &close}) {
    for (const ReplayFighter& f : siege->fighters) {
      SCOPED_TRACE(f.nick);
      EXPECT_GE(f.homeX, 0);
      EXPECT_LE(f.homeX + kCellSize, kScreenWidth);
      EXPECT_LE(f.homeY + 35, 550);  // the highlight's frame ends 35 below the cell's top
      const bool underTheBox = f.homeX + kCellSize > 324 && f.homeX < 476;
      if (underTheBox) {
        EXPECT_GE(f.homeY, 115);
      }
    }
  }
}

// The analyzer's rule, from the deaths the file holds: a side wins when every
// fighter of the other side died, side 0 asked first; else a draw. Without
// events the line is never shown, but the rule still answers.
TEST(Siege, OutcomeFollowsTheDeathsOfTheFile) {
  const std::string roster = fighter(0, 0, "A") + fighter(0, 1, "B") + fighter(1, 0, "C");
  const auto death = [](int who) { return event(who < 2 ? 0 : 1, 4, who, -1, 0); };
  struct Case {
    const char* what;
    std::string text;
    const char* line;
  };
  const Case cases[] = {
      {"nobody died", roster + event(0, 0, 0, 2, 10), "KONIEC OBLEZENIA: REMIS"},
      {"one of two died", roster + death(0), "KONIEC OBLEZENIA: REMIS"},
      {"the only defender died", roster + death(2), "KONIEC OBLEZENIA: WYGRYWA Lewi"},
      {"both attackers died", roster + death(0) + death(1), "KONIEC OBLEZENIA: WYGRYWA Prawi"},
      {"a death named twice counts once", roster + death(0) + death(0), "KONIEC OBLEZENIA: REMIS"},
      {"everybody died: side 0 is asked first", roster + death(1) + death(2) + death(0),
       "KONIEC OBLEZENIA: WYGRYWA Lewi"},
      {"a damaged line: the file cannot tell", roster + death(2) + "2;1;0;0;0;",
       "KONIEC OBLEZENIA"},
      {"two fighters share a nick: the file cannot tell",
       fighter(0, 0, "A") + fighter(1, 0, "A") + death(1), "KONIEC OBLEZENIA"},
  };
  for (const Case& c : cases) EXPECT_EQ(closingLine(load(c.text)), c.line) << c.what;
}

// A damaged file may give every fighter the largest life a field holds; the
// side's sums must still be exact (they were an int and overflowed).
TEST(Siege, SideLifeSumsHoldTheLargestLives) {
  const Siege siege = load("1;0;0;A;K;0;1;M;1e12;1;1;\n1;0;1;B;K;0;1;M;2147483647;1;1;\n"
                           "1;0;2;C;K;0;1;M;100;1;1;\n1;1;0;D;L;0;1;M;-2147483648;1;1;\n"
                           "1;1;1;E;L;0;1;M;-5;1;1;\n");
  EXPECT_EQ(siege.sides[0].lifeTotal, 2 * INT64_C(2147483647) + 100);
  EXPECT_EQ(siege.sides[0].lifeNow, siege.sides[0].lifeTotal);
  EXPECT_EQ(siege.sides[1].lifeTotal, INT64_C(-2147483653));
}

}  // namespace
}  // namespace obleg::player
