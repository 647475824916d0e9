/*
 * Pins down the replay line format: the exact text the writer produces for fighter, event and heal
 * lines, and the reader's split, which looks for each ";" from one character past the field start.
 * It then shows that, because the writer escapes ";" and writes empty text as a blank, every
 * written line splits back into exactly its own fields.
 */
#include "replay/replay_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace obleg::replay {
namespace {

// Copies each view into an owned string so that results compare directly against vectors of
// literals.
std::vector<std::string> fields(std::string_view line) {
  std::vector<std::string> out;
  for (std::string_view f : splitReplayFields(line)) out.emplace_back(f);
  return out;
}

TEST(ReplayFormat, LinesCarryEveryFieldFollowedBySemicolon) {
  struct Case {
    const char* what;
    std::string line;
    std::string expected;
  };
  ReplayFighterFields mob;
  mob.side = 1;
  mob.position = 45;
  mob.nick = "Hydra";
  mob.clan = "Potwory";
  mob.race = -1;
  mob.level = 40;
  mob.sex = "";
  mob.life = 2000;
  mob.agility = 30;
  mob.perception = 20;
  // A copy of the mob with semicolons in nick and clan; the clan ";" alone must come out as ",",
  // not as an empty field.
  ReplayFighterFields odd = mob;
  odd.nick = "a;b";
  odd.clan = ";";
  odd.sex = "K";
  odd.race = 2;
  const Case cases[] = {
      {"a mob: race -1, empty sex as one blank", replayFighterLine(mob),
       "1;1;45;Hydra;Potwory;-1;40; ;2000;30;20;"},
      {"semicolons inside text fields", replayFighterLine(odd),
       "1;1;45;a,b;,;2;40;K;2000;30;20;"},
      {"a hit before the first round header", replayEventLine(0, 0, 0, 0, 2, "Miecz", 100),
       "2;0;0;0;0;2;Miecz;100;"},
      {"death of participant 0 after an unknown actor", replayEventLine(3, 0, 4, 0, -1, "ko", 0),
       "2;3;0;4;0;-1;ko;0;"},
      {"event with an empty weapon text", replayEventLine(1, 1, 1, 3, 0, "", 0),
       "2;1;1;1;3;0; ;0;"},
      {"heal by a healer that is no participant", replayHealLine(2, -1, -1, "Eliksir;2", 30),
       "4;2;-1;5;-1;0;Eliksir,2;30;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.line, c.expected);
  }
}

TEST(ReplayFormat, ReaderSplitSkipsOneCharacterAfterEachFieldStart) {
  // This is why an empty field cannot be written as it stands.
  EXPECT_EQ(fields("1;;x;"), (std::vector<std::string>{"1", ";x"}));
  // Text after the last ';' is dropped.
  EXPECT_EQ(fields("12;ab;tail"), (std::vector<std::string>{"12", "ab"}));
  // The search starts past the only ';', finds nothing and yields no field.
  EXPECT_EQ(fields(";"), std::vector<std::string>{});
  EXPECT_EQ(fields(""), std::vector<std::string>{});
  // The first ';' is skipped as the field's own start, so the field is ";" itself.
  EXPECT_EQ(fields(";;"), std::vector<std::string>{";"});
}

TEST(ReplayFormat, EveryWrittenLineSplitsIntoItsOwnFields) {
  ReplayFighterFields empty;  // every text empty
  ReplayFighterFields nasty;
  nasty.nick = ";;";
  nasty.clan = "; ;";
  nasty.sex = ";";
  struct Case {
    std::string line;
    size_t count;
    size_t textField;
    std::string text;
  };
  const Case cases[] = {
      {replayFighterLine(empty), 11, 3, " "},
      {replayFighterLine(nasty), 11, 4, ", ,"},
      {replayEventLine(1, 0, 3, 5, 6, ";", 7), 8, 6, ","},
      {replayHealLine(1, 0, 5, "", 7), 8, 6, " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::vector<std::string> split = fields(c.line);
    ASSERT_EQ(split.size(), c.count);
    EXPECT_EQ(split[c.textField], c.text);
    // The kind field staying one character shows that no field ran into the kind.
    EXPECT_EQ(split[0].size(), 1u);
  }
}

}  // namespace
}  // namespace obleg::replay
