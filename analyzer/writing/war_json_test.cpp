/*
 * Checks the JSON export and the siege record built for it. A hand-made siege goes through
 * warSiegeOf into a WarRecord and warJson turns that into text. nlohmann::json parses the text
 * back, so each participant line can be compared key by key with the CSV row that csvRows writes
 * for the same siege. Further tests cover how report text becomes UTF-8, how bad bytes are
 * replaced, how the report's date splits into a date and a time, and which changes alter a siege's
 * identity.
 */
#include "analyzer/writing/war_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "analyzer/base/report_text.h"
#include "analyzer/writing/csv_table.h"
#include "analyzer/writing/war_siege.h"

namespace obleg::analyzer {
namespace {

using Json = nlohmann::json;

// Fills the 19 numeric fields from base upward in declaration order: base 100 gives level 100,
// damage 101 and so on up to hitsTaken 118. With bases 100, 200 and 300, no two fighters share a
// value either.
Participant fighter(const std::string& name, int64_t base, int weaponKind) {
  Participant f;
  f.name = name;
  f.raceText = "Rasa";
  f.weapon = "Katana";
  f.weaponKind = weaponKind;
  // Every number distinct, so that a value under another column's name shows.
  int64_t* const numbers[] = {&f.level,     &f.damage,      &f.kills,       &f.roundsSurvived,
                              &f.roundsFought, &f.life,     &f.lifeLeft,    &f.agility,
                              &f.perception, &f.resistance, &f.defence,     &f.accuracy,
                              &f.accuracy2,  &f.attacks,    &f.attacksNotDodged, &f.hits,
                              &f.evasions,   &f.dodges,     &f.hitsTaken};
  int64_t value = base;
  for (int64_t* number : numbers) *number = value++;
  return f;
}

// Ala and Ela go to side 0, which won, and =Ola to side 1. The leading '=' makes the CSV add its
// formula guard, and the ';' and quotes in Ela's nick force a quoted cell, so the helpers below
// must undo both.
SiegeReport twoSidedSiege() {
  SiegeReport siege;
  siege.fileSystemName = "7.htm";
  siege.title = "Oblężenie nie wiem";
  siege.date = "2009-01-02 12:00";
  siege.sides[0].name = "Napastnicy";
  siege.sides[0].won = 1;
  siege.sides[1].name = "Obro\xF1" "cy";  // ń in ISO-8859-2
  addFighter(siege, 0, fighter("Ala", 100, 1));
  addFighter(siege, 1, fighter("=Ola", 200, 0));
  addFighter(siege, 0, fighter("Ela;\"x\"", 300, 5));
  return siege;
}

// Keeps the piece after the last separator, so text ending in one yields a trailing empty string:
// a CR LF b CR LF splits into a, b and an empty string.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string::npos;
       at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

// One CSV cell as the text it stands for, in UTF-8: unquoted, the formula
// guard taken off.
std::string csvCellText(std::string cell) {
  // A quoted cell loses its outer quotes and each doubled quote inside becomes one, because the
  // loop copies a quote and then skips the next character: "Ela;""x""" becomes Ela;"x".
  if (cell.size() >= 2 && cell.front() == '"') {
    std::string unquoted;
    for (size_t i = 1; i + 1 < cell.size(); ++i) {
      unquoted += cell[i];
      if (cell[i] == '"') ++i;
    }
    cell = unquoted;
  }
  // Only one leading apostrophe is taken off, and the cell is then read as Windows-1250.
  if (!cell.empty() && cell[0] == '\'') cell.erase(0, 1);
  return platform::windows1250ToUtf8(cell);
}

// Splits a row on the separators outside quotes.
std::vector<std::string> csvCells(const std::string& row) {
  // Starts with one empty cell, so a row without separators still yields one cell. Quote
  // characters stay in the cell for csvCellText to remove, and a doubled quote toggles the flag
  // twice, leaving it as it was.
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (const char c : row) {
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

chronicle::WarRecord recordOf(const SiegeReport& siege, const OutputSet& outputs) {
  chronicle::WarRecord war;
  war.war = outputs.folderName;
  war.generated = "01-02-2009";
  war.sieges.push_back(warSiegeOf(siege, outputs, {{1, {5, 6}, {0, 1}}}));
  war.siegeCount = 1;
  return war;
}

TEST(WarJson, EachLineHoldsItsCsvRowUnderTheHeadersNames) {
  const SiegeReport siege = twoSidedSiege();
  const OutputSet outputs = makeOutputSet("/tmp/w", "w");
  const Json doc = Json::parse(warJson(recordOf(siege, outputs)));
  const Json& lines = doc["oblezenia"][0]["gracze"];
  std::vector<std::string> rows = split(csvRows(siege), "\r\n");
  rows.pop_back();  // after the last CR LF
  ASSERT_EQ(lines.size(), rows.size());
  std::vector<std::string> names;
  for (const std::string_view name : csvColumnNames()) names.push_back(platform::windows1250ToUtf8(name));
  ASSERT_EQ(names.size(), 31u);
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::vector<std::string> cells = csvCells(rows[r]);
    ASSERT_EQ(cells.size(), names.size()) << rows[r];
    ASSERT_EQ(lines[r].size(), names.size() + 2);  // and the side and card position
    for (size_t c = 0; c < names.size(); ++c) {
      SCOPED_TRACE("row " + std::to_string(r) + ", column " + names[c]);
      ASSERT_TRUE(lines[r].contains(names[c]));
      const Json& value = lines[r][names[c]];
      if (value.is_string()) {
        EXPECT_EQ(value.get<std::string>(), csvCellText(cells[c]));
      } else {
        ASSERT_TRUE(value.is_number_integer());
        // Columns whose names start with "celno" carry a percentage. The CSV writes the number
        // followed by '%' and the JSON writes the bare integer: Ala's accuracy 111 against the
        // cell 111%.
        const bool percent = names[c].rfind("celno", 0) == 0;
        EXPECT_EQ(std::to_string(value.get<int64_t>()) + (percent ? "%" : ""), cells[c]);
      }
    }
  }
  // Side 0 in card order, then side 1.
  EXPECT_EQ(lines[1]["strona"], 0);
  EXPECT_EQ(lines[1]["pozycja"], 1);
  EXPECT_EQ(lines[2]["strona"], 1);
  EXPECT_EQ(lines[2]["pozycja"], 0);
  EXPECT_EQ(lines[2]["gracz"], "=Ola");  // the name itself: no spreadsheet guard
}

// Each raw text is decoded as a report page would be, then set both as the first fighter's nick
// and as side 1's name. The JSON repeats that name as klan2, as the clan of side 1's fighter and
// under side 0's oblegający key.
TEST(WarJson, ReportTextBecomesTheCharactersItMeans) {
  struct Case {
    std::string raw;  // as the report page holds it, after its conversion to ISO-8859-2
    std::string utf8;
  };
  const Case cases[] = {
      {"\"quoted\" \\back\\", "\"quoted\" \\back\\"},
      {"</script><b>x</b>", "</script><b>x</b>"},
      {std::string("a\x01" "b\x1F" "c\x7F", 6), "a\x01" "b\x1F" "c\x7F"},
      {"&#8364;&#937;&#38;&lt;&amp;", "\xE2\x82\xAC\xCE\xA9&<&"},
      {"&#65;&#x42;&#0;", "AB\xEF\xBF\xBD"},  // no NUL reaches the data
      {"\xB1\xBF\xEA", "\xC4\x85\xC5\xBC\xC4\x99"},      // ą ż ę in ISO-8859-2
      {"\x8C\x9C\x80", "\xC5\x9A\xC5\x9B\xE2\x82\xAC"},  // Ś ś € in Windows-1250
      {"\x81", "\xEF\xBF\xBD"},                          // no Windows-1250 character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    SiegeReport siege = twoSidedSiege();
    const std::string held = decodeReportText(c.raw);
    siege.sides[0].fighters[0].name = held;
    siege.sides[1].name = held;
    const std::string text = warJson(recordOf(siege, makeOutputSet("/tmp/w", "w")));
    // Every byte below 0x20 other than a newline must come out escaped, so control text from a
    // report never breaks a line of the file.
    for (const char ch : text) {
      EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 && ch != '\n' && ch != ' ')
          << "a control character outside an escape";
    }
    const Json doc = Json::parse(text);
    EXPECT_EQ(doc["oblezenia"][0]["gracze"][0]["gracz"], c.utf8);
    EXPECT_EQ(doc["oblezenia"][0]["gracze"][0]["oblegający"], c.utf8);
    EXPECT_EQ(doc["oblezenia"][0]["klan2"], c.utf8);
    EXPECT_EQ(doc["oblezenia"][0]["gracze"][2]["klan_gracza"], c.utf8);
  }
}

TEST(WarJson, TextThatIsNoUtf8IsReplacedNotFatal) {
  chronicle::WarRecord war;
  war.war = "a\xFF" "b";
  const Json doc = Json::parse(warJson(war));
  EXPECT_EQ(doc["wojna"], "a\xEF\xBF\xBD" "b");
}

// The file name holds a '#', spaces, a non-ASCII letter and an extra .v1 before .htm. Side 0's
// kills add its mob kill (2 + 1 = 3). The links encode a space as %20 and '#' as %23 in both the
// folder and the file name, and end in .html without the .v1.
TEST(WarSiege, RecordsTheSiegeAsItsPagesShowIt) {
  SiegeReport siege = twoSidedSiege();
  siege.fileSystemName = "raport #2 \xC4\x85.v1.htm";
  siege.sides[0].damage = 700;
  siege.sides[0].kills = 2;
  siege.sides[0].mobKills = 1;
  siege.sides[1].damage = 90;
  const OutputSet outputs = makeOutputSet("/tmp/wojna 1", "wojna 1");
  const chronicle::WarSiege war = warSiegeOf(siege, outputs, {{1, {5, 6}, {0, 1}}, {2, {7, 8}, {1, 0}}});
  EXPECT_EQ(war.reportFile, "raport #2 \xC4\x85.v1.htm");
  EXPECT_EQ(war.date, "2009-01-02");
  EXPECT_EQ(war.time, "12:00");
  EXPECT_EQ(war.kind, "oblezenie");
  EXPECT_EQ(war.clans[1], "Obro\xC5\x84" "cy");
  EXPECT_EQ(war.winner, 0);
  EXPECT_EQ(war.damage, (std::array<int64_t, 2>{700, 90}));
  EXPECT_EQ(war.kills, (std::array<int64_t, 2>{3, 0}));
  ASSERT_EQ(war.rounds.size(), 2u);
  EXPECT_EQ(war.rounds[1].damage, (std::array<int64_t, 2>{7, 8}));
  EXPECT_EQ(war.rounds[1].kills, (std::array<int64_t, 2>{1, 0}));
  // The files the run writes, each path segment percent-encoded.
  EXPECT_EQ(war.siegePage, "oblegi_wojna%201/raport%20%232%20%C4%85.html");
  EXPECT_EQ(war.replayPage, "graficzne_wojna%201/raport%20%232%20%C4%85.html");
  ASSERT_EQ(war.lines.size(), 3u);
  EXPECT_EQ(war.lines[0].weaponKind, "bia\xC5\x82" "a 2h");
  EXPECT_EQ(war.lines[2].weaponKind, "brak");
  // lines[1] is Ela (base 300), so this is 318 + 316 = 634.
  EXPECT_EQ(war.lines[1].attacksOnPlayer, war.lines[1].hitsTaken + war.lines[1].evasions);
}

TEST(WarSiege, DateAndTimeOnlyWhenTheReportGivesThem) {
  const std::pair<std::string, std::pair<std::string, std::string>> cases[] = {
      {"2026-11-07 11:51", {"2026-11-07", "11:51"}},
      {"2026-11-07", {"2026-11-07", ""}},
      {"2026-11-07 1:51", {"2026-11-07", ""}},
      {"07.11.2026 11:51", {"", ""}},
      {"", {"", ""}},
  };
  // The raw text always goes to dateTime. A time needs a space and a two-digit HH:MM right after
  // the date, so 1:51 gives no time, and 07.11.2026 gives neither a date nor a time.
  for (const auto& [dateText, expected] : cases) {
    SiegeReport siege = twoSidedSiege();
    siege.date = dateText;
    const chronicle::WarSiege war = warSiegeOf(siege, makeOutputSet("/tmp/w", "w"), {});
    EXPECT_EQ(war.dateTime, dateText);
    EXPECT_EQ(war.date, expected.first) << dateText;
    EXPECT_EQ(war.time, expected.second) << dateText;
  }
}

// The identity must survive a new file name and changed damage. It must change with the date, a
// nick, a race or the card order. Moving a fighter across sides keeps every nick and race but
// changes both sides' hashed fighter counts.
TEST(SiegeIdentity, DependsOnTheDateAndTheFightersOnly) {
  const SiegeReport siege = twoSidedSiege();
  const std::string identity = siegeIdentity(siege);
  // FNV-1a (128 bits) of the length-prefixed fields "2009-01-02 12:00", "2",
  // "Ala", "-1", "Ela;\"x\"", "-1", "1", "=Ola", "-1", worked out apart from
  // this code: an identity never changes with the platform or the build.
  EXPECT_EQ(identity, "7644d326c8c51bea3dd3c44fd919c0b5");

  SiegeReport elsewhere = siege;
  elsewhere.fileSystemName = "inna nazwa.htm";
  elsewhere.sides[0].damage = 1;
  elsewhere.sides[0].fighters[0].damage = 5;
  EXPECT_EQ(siegeIdentity(elsewhere), identity);

  struct Change {
    const char* what;
    void (*apply)(SiegeReport&);
  };
  const Change changes[] = {
      {"date", [](SiegeReport& s) { s.date = "2009-01-02 12:01"; }},
      {"one nick", [](SiegeReport& s) { s.sides[1].fighters[0].name = "Ola2"; }},
      {"one race", [](SiegeReport& s) { s.sides[0].fighters[1].race = 3; }},
      {"card order", [](SiegeReport& s) {
         std::swap(s.sides[0].fighters[0], s.sides[0].fighters[1]);
       }},
      {"a fighter on the other side", [](SiegeReport& s) {
         s.sides[1].fighters.push_back(s.sides[0].fighters.back());
         s.sides[0].fighters.pop_back();
       }},
  };
  for (const Change& change : changes) {
    SiegeReport changed = siege;
    change.apply(changed);
    EXPECT_NE(siegeIdentity(changed), identity) << change.what;
  }
}

}  // namespace
}  // namespace obleg::analyzer
