/*
 * Tests of the replay reader: replayNumber's number rule, and readReplayLines over texts built
 * with the format's line writers or written by hand. Fighter lines go to fighters, and kind-2 and
 * kind-4 lines go to events in file order. Other kinds and blank lines yield nothing. Damaged
 * lines are checked to carry only their own fields.
 */
#include "replay/replay_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "replay/replay_format.h"

namespace obleg::replay {
namespace {

TEST(ReplayReader, NumbersFollowTheNumberRuleRoundedHalfToEven) {
  struct Case {
    const char* text;
    int value;
  };
  // Halves go to even: "2.5" gives 2, "3.5" gives 4, "-2.5" gives -2. "12ab" stops at the first
  // character that cannot continue the number. "1e99" is past int and clamps to INT_MAX, "-1e99"
  // to INT_MIN.
  const Case cases[] = {
      {"12", 12},   {"-1", -1},     {"  7", 7},     {"+4", 4},       {"2.5", 2},
      {"3.5", 4},   {"-2.5", -2},   {"3.4", 3},     {"1e2", 100},    {"12ab", 12},
      {"abc", 0},   {"", 0},        {".5", 0},      {"1.5e1x", 15},  {"7e", 7},
      {"-", 0},     {"1e99", INT_MAX}, {"-1e99", INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(replayNumber(c.text), c.value) << c.text;
}

TEST(ReplayReader, ReadsFightersEventsAndHealsAndPassesOverOtherKinds) {
  // Line ends mix CR LF and a final LF. "3;x;y;" is a kind-3 line and is passed over, so only the
  // heal, the hit and the death become events.
  const std::string text =
      replayFighterLine({0, 0, "Ala", "Klan A", 1, 30, "K", 500, 40, 50}) + "\r\n" +
      replayHealLine(1, 0, 0, "Eliksir", 20) + "\r\n" +
      replayFighterLine({1, 0, "Hydra", "Potwory", -1, 40, "", 2000, 30, 20}) + "\r\n" +
      replayEventLine(0, 0, 3, 0, 1, "Miecz", 120) + "\r\n" + "3;x;y;\r\n" +
      replayEventLine(4, 1, 4, 1, -1, "ko", 0) + "\n";
  const ReplayLines lines = readReplayLines(text);
  ASSERT_EQ(lines.fighters.size(), 2u);
  ASSERT_EQ(lines.events.size(), 3u);  // the heal, the hit, the death
  EXPECT_EQ(lines.events[0].type, kEventHeal);
  const ReadFighterLine& ala = lines.fighters[0];
  EXPECT_EQ(ala.nick, "Ala");
  EXPECT_EQ(ala.clan, "Klan A");
  EXPECT_EQ(ala.race, 1);
  EXPECT_EQ(ala.level, 30);
  EXPECT_EQ(ala.sex, "K");
  EXPECT_EQ(ala.life, 500);
  EXPECT_EQ(ala.agility, 40);
  EXPECT_EQ(ala.perception, 50);
  EXPECT_EQ(lines.fighters[1].side, 1);
  EXPECT_EQ(lines.fighters[1].race, -1);
  // Hydra was written with an empty sex, yet it reads back as one blank, and its line is not
  // flagged as damaged.
  EXPECT_EQ(lines.fighters[1].sex, " ");
  const ReadEventLine& hit = lines.events[1];
  EXPECT_EQ(hit.type, 3);
  EXPECT_EQ(hit.actor, 0);
  EXPECT_EQ(hit.target, 1);
  EXPECT_EQ(hit.weapon, "Miecz");
  EXPECT_EQ(hit.damage, 120);
  EXPECT_EQ(lines.events[2].round, 4);
  EXPECT_EQ(lines.events[2].target, -1);
  for (const ReadEventLine& e : lines.events) EXPECT_FALSE(e.damaged);
}

// A line cut short or holding an empty field is marked damaged and takes
// nothing from the line before it; heals are read as events of their healer.
TEST(ReplayReader, CutLinesAndEmptyFieldsAreDamagedAndNeverFilledFromTheLineBefore) {
  // Events in order: good hit, cut weapon, empty weapon, good heal, cut heal, and a heal whose
  // type is not kEventHeal. Only the first and the fourth are whole.
  const std::string text =
      "1;0;0;Ala;Klan;1;30;K;500;40;50;\r\n"
      "1;0;1;Ola;Klan;2;31;;600;41;51;\r\n"  // empty sex: the line has 10 fields
      "2;1;0;0;0;1;Miecz;663;\r\n"
      "2;1;0;2;0;1;Mie\r\n"                  // cut inside the weapon
      "2;1;0;2;0;1;;0;\r\n"                  // empty weapon
      "4;2;0;5;0;0;Tchnienie;40;\r\n"
      "4;2;0;5;0;0;\r\n"                     // a heal cut short
      "4;2;0;0;0;0;Tchnienie;40;\r\n";       // a heal line of another type
  const ReplayLines lines = readReplayLines(text);
  ASSERT_EQ(lines.fighters.size(), 2u);
  EXPECT_FALSE(lines.fighters[0].damaged);
  EXPECT_TRUE(lines.fighters[1].damaged);
  ASSERT_EQ(lines.events.size(), 6u);
  const bool damaged[] = {false, true, true, false, true, true};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(lines.events[i].damaged, damaged[i]) << i;
  EXPECT_EQ(lines.events[1].damage, 0);  // not the 663 of the line before
  EXPECT_EQ(lines.events[1].weapon, "");
  const ReadEventLine& heal = lines.events[3];
  EXPECT_EQ(heal.type, kEventHeal);
  EXPECT_EQ(heal.round, 2);
  EXPECT_EQ(heal.actor, 0);
  // The heal's sixth field is 0, but a heal always reads with target -1.
  EXPECT_EQ(heal.target, -1);
  EXPECT_EQ(heal.weapon, "Tchnienie");
  EXPECT_EQ(heal.damage, 40);
}

TEST(ReplayReader, BlankLinesDoNotRepeatTheLineBefore) {
  // After CR removal the blank lines split into no fields and are skipped. The closing "\r\n"
  // opens no further line, because the loop stops at the end of the text.
  const ReplayLines lines =
      readReplayLines("1;0;0;Ala;Klan;1;30;K;500;40;50;\r\n\r\n\n2;1;0;0;0;0;X;5;\r\n\r\n");
  EXPECT_EQ(lines.fighters.size(), 1u);
  EXPECT_EQ(lines.events.size(), 1u);
}

}  // namespace
}  // namespace obleg::replay
