/*
 * Tests the reading of participants' stat cards and of the two participant lists. cardLine builds
 * a list line as a saved page writes one, from defaults that each case overrides by designated
 * initializer. The tests check each value cut at its maximum length, the trimming of the nick,
 * where the line is left after a card, and where each side's list stops.
 */
#include "analyzer/reading/fighter_cards.h"

#include <gtest/gtest.h>

#include <string>

#include "analyzer/base/polish_literal.h"

namespace obleg::analyzer {
namespace {

// Defaults for a valid card, so that a case changes only the fields it is about.
struct CardValues {
  std::string race = "SSAK", sex = "Kobieta", level = "25", defence = "40", life = "1200",
              agility = "55", resistance = "30", perception = "45", caption = "Ares (Wilki)";
};

// One list line with a card, shaped as players' saved pages have it.
std::string cardLine(const CardValues& v, const std::string& before = "",
                     const std::string& after = "") {
  return "<li>" + before + "<a href=\"#\" onmouseover=\"return overlib('RASA: <b>" + v.race +
         std::string("</b><br>Płeć: <b>"_iso) + v.sex + "</b><br>Poziom: <b>" + v.level +
         "</b><br>Obrona: <b>" + v.defence + std::string("</b><br>PUNKTY ŻYCIA: <b>"_iso) +
         v.life + std::string("</b><br>ZWINNOŚĆ: <b>"_iso) + v.agility +
         std::string("</b><br>ODPORNOŚĆ: <b>"_iso) + v.resistance +
         std::string("</b><br>SPOSTRZEGAWCZOŚĆ: <b>"_iso) + v.perception +
         "</b>', CAPTION, '" + v.caption + "');\" onmouseout=\"return nd();\">x</a>" + after +
         "</li>";
}

TEST(ParseFighterCard, ReadsEveryValueOfTheCard) {
  const std::string line = cardLine({.race = std::string("WŁADCA ZWIERZĄT"_iso)});
  std::string_view rest = line;
  const Participant f = parseFighterCard(rest);
  EXPECT_EQ(f.name, "Ares");
  EXPECT_EQ(f.raceText, std::string("WŁADCA ZWIERZĄT"_iso));
  EXPECT_EQ(f.sex, "Kobieta");
  EXPECT_EQ(f.level, 25);
  EXPECT_EQ(f.defence, 40);
  EXPECT_EQ(f.cardLife, 1200);
  EXPECT_EQ(f.agility, 55);
  EXPECT_EQ(f.resistance, 30);
  EXPECT_EQ(f.perception, 45);
  // Fields the card does not carry stay at -1, as a Participant starts.
  EXPECT_EQ(f.race, -1);
  EXPECT_EQ(f.roundsSurvived, -1);
  EXPECT_EQ(f.roundsFought, -1);
  // The line is left after the first quote past the last value.
  EXPECT_EQ(rest.substr(0, 16), ", CAPTION, 'Ares");
}

TEST(ParseFighterCard, CutsValuesAtTheirMaximumLengths) {
  struct Case {
    CardValues values;
    std::string name;
    int64_t level, life, agility;
  };
  // Level reads up to five bytes and life up to seven, so "123456" agility gives 12345 and
  // "12345678" life 1234567. A bracket goes with the byte before it: "Eryk(x)" gives "Ery" and
  // "D(x)" nothing, while "(Mag) Cyryl", with its bracket first, stays whole. A 28-byte nick keeps
  // 25, and an empty level reads as 0.
  const Case cases[] = {
      {{.level = "7", .life = "54321", .agility = "123456"}, "Ares", 7, 54321, 12345},
      {{.life = "1234567", .caption = "Bora"}, "Bora", 25, 1234567, 55},
      {{.life = "12345678", .caption = "(Mag) Cyryl"}, "(Mag) Cyryl", 25, 1234567, 55},
      {{.caption = "D(x)"}, "", 25, 1200, 55},
      {{.caption = "Eryk(x)"}, "Ery", 25, 1200, 55},
      {{.caption = "Abcdefghijklmnopqrstuvwxyz12"}, "Abcdefghijklmnopqrstuvwxy", 25, 1200, 55},
      // A reference is one character of the 25: the nick is cut after whole characters.
      {{.caption = "&lt;svg onload=write`PWN`&gt; (K)"}, "<svg onload=write`PWN`>", 25, 1200, 55},
      {{.caption = "Tom &amp; Jerry and friends forever"}, "Tom &#38; Jerry and friends f", 25,
       1200, 55},
      {{.level = "", .caption = ""}, "", 0, 1200, 55},
  };
  for (const Case& c : cases) {
    const std::string line = cardLine(c.values);
    std::string_view rest = line;
    const Participant f = parseFighterCard(rest);
    EXPECT_EQ(f.name, c.name) << c.values.caption;
    EXPECT_EQ(f.level, c.level) << c.values.caption;
    EXPECT_EQ(f.cardLife, c.life) << c.values.caption;
    EXPECT_EQ(f.agility, c.agility) << c.values.caption;
  }
}

TEST(ReadFighterLists, ReadsBothSidesUpToTheirEndMarkers) {
  auto card = [](const std::string& caption, const std::string& before = "",
                 const std::string& after = "") {
    return cardLine({.caption = caption}, before, after) + "\r\n";
  };
  // Side 0 ends at the line `<div class="amblist rll flr">`, which carries its marker; side 1 ends
  // on B2's line, whose "</div>" remains after the card, so C1's line is never read.
  const std::string text =
      "<div class=\"amblist rll fll\"><ul>\r\n" + card("A1 (W)") + "<li>no card</li>\r\n" +
      // An end marker before the card is cut away with it.
      card("A2 (W)", "amblist rll flr") + card("A3 (W)") +
      "</ul></div>\r\n<div class=\"amblist rll flr\"><ul>\r\n" +
      // A card line that carries the end marker after the card ends the list.
      card("B1 (K)") + card("B2 (K)", "", "</ul></div>") + card("C1 (X)") + "rest\r\n";
  LineReader reader(text);
  SiegeReport siege;
  readFighterLists(reader, siege);
  ASSERT_EQ(siege.sides[0].fighterCount, 3);
  ASSERT_EQ(siege.sides[1].fighterCount, 2);
  EXPECT_EQ(siege.sides[0].fighters[2].name, "A3");
  EXPECT_EQ(siege.sides[1].fighters[1].name, "B2");
  // Participants are numbered across both sides: A1 to A3 take 0 to 2, so B1 is 3 and B2 is 4.
  EXPECT_EQ(siege.sides[1].fighters[0].participantIndex, 3);
  EXPECT_EQ(siege.participant(4).name, "B2");
  EXPECT_EQ(siege.sides[0].cardLife, 3 * 1200);
  EXPECT_EQ(siege.sides[0].lifeLeft, 3 * 1200);  // nothing lost before the log
  EXPECT_EQ(reader.readLine().substr(0, 4), "<li>");  // C1 is left for the log
}

TEST(ReadFighterLists, EndsAListAtTheEndOfTheText) {
  std::string text = "<div class=\"amblist rll fll\">\n";
  // With no end marker, side 0 reads to the end of the text, and side 1 finds the reader already
  // there and adds nothing.
  for (int i = 0; i < 60; ++i) text += cardLine({.caption = "F" + std::to_string(i)}) + "\n";
  LineReader reader(text);
  SiegeReport siege;
  readFighterLists(reader, siege);  // neither end marker ever comes
  EXPECT_EQ(siege.sides[0].fighterCount, 60);
  EXPECT_EQ(siege.sides[0].fighters[59].name, "F59");
  EXPECT_EQ(siege.sides[1].fighterCount, 0);

  LineReader empty("");
  SiegeReport none;
  readFighterLists(empty, none);
  EXPECT_EQ(none.participantCount(), 0);
}

}  // namespace
}  // namespace obleg::analyzer
