#include "analyzer/writing/csv_table.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

// The title and header lines with ą and ś in their Windows-1250 bytes.
const std::string kTitleAndHeader =
    "Mega tabela danych z obl\xEA\xBF\xEA\xF1, plik CSV\r\n"
    "data;klan1;klan2;oblegaj\xB9" "cy;oblegany;klan_gracza;wygrali;gracz;lvl;dmg;zabici;"
    "rundy prze\xBFyte;rundy w kt\xF3rych atakowa\xB3;\xBFycie;hp zosta\xB3o;zwina;spost;"
    "odporno\x9C\xE6;obrona;celno\x9C\xE6;celno\x9C\xE6" "2;rasa;wyprowadzone przez;"
    "nieunikniete przez wroga;trafione;uniki+chybione wroga;uniki;otrzymanych;"
    "wyprowadzonych w gracza;rodzaj broni;ost bro\xF1;\r\n";

Participant fighter(const std::string& name, int weaponKind) {
  Participant f;
  f.name = name;
  f.level = 1;
  f.damage = 2;
  f.kills = 3;
  f.roundsSurvived = 4;
  f.roundsFought = 5;
  f.life = 6;
  f.lifeLeft = 7;
  f.agility = 8;
  f.perception = 9;
  f.resistance = 10;
  f.defence = 11;
  f.accuracy = 12;
  f.accuracy2 = 13;
  f.raceText = "Rasa";
  f.attacks = 14;
  f.attacksNotDodged = 15;
  f.hits = 16;
  f.evasions = 17;
  f.dodges = 18;
  f.hitsTaken = 19;
  f.weaponKind = weaponKind;
  f.weapon = "Katana";
  return f;
}

TEST(CsvTable, EmptyRunLeavesTheTwoFirstLines) {
  TempFolder folder;
  const OutputSet outputs = makeOutputSet(folder.path(), "abc");
  folder.write("tabela_abc.csv", "rows of an earlier run\r\n");
  platform::DiskOutputFiles files;
  CsvTable csv;
  ASSERT_TRUE(csv.open(files, outputs));
  EXPECT_TRUE(csv.close());
  EXPECT_EQ(TempFolder::read(folder.path() / "tabela_abc.csv"), kTitleAndHeader);
}

TEST(CsvTable, OneRowPerParticipantSideZeroFirst) {
  TempFolder folder;
  const OutputSet outputs = makeOutputSet(folder.path(), "abc");
  SiegeReport siege;
  siege.date = "2009-01-02 12:00";
  siege.sides[0].name = "Napastnicy";
  siege.sides[0].won = 1;
  siege.sides[1].name = "Obro\xF1" "cy";
  addFighter(siege, 0, fighter("Ala", 1));
  addFighter(siege, 1, fighter("Ola", 0));
  addFighter(siege, 0, fighter("Ela", 5));

  platform::DiskOutputFiles files;
  CsvTable csv;
  ASSERT_TRUE(csv.open(files, outputs));
  csv.writeRows(siege);
  ASSERT_TRUE(csv.close());
  const std::string common = "2009-01-02 12:00;Napastnicy;Obro\xF1" "cy;Ala;Ola;";
  const std::string numbers = ";1;2;3;4;5;6;7;8;9;10;11;12%;13%;Rasa;14;15;16;17;18;19;36;";
  EXPECT_EQ(TempFolder::read(folder.path() / "tabela_abc.csv"),
            kTitleAndHeader +                                                      //
                common + "Napastnicy;1;Ala" + numbers + "bia\xB3" "a 2h;Katana\r\n" +  //
                common + "Napastnicy;1;Ela" + numbers + "dystans;Katana\r\n" +         //
                common + "Obro\xF1" "cy;0;Ola" + numbers + "brak;Katana\r\n");
}

// Cells with the separator or a quote are quoted with their quotes doubled;
// a quote alone, an empty cell and plain text stay as they are.
TEST(CsvTable, QuotesCellsHoldingTheSeparatorOrAQuote) {
  struct Case {
    std::string nick;
    std::string cell;
  };
  const Case cases[] = {
      {"A;B", "\"A;B\""},
      {"Ala \"Kot\"", "\"Ala \"\"Kot\"\"\""},
      {"\"", "\"\"\"\""},
      {";", "\";\""},
      {"x'y,z", "x'y,z"},
  };
  for (const Case& c : cases) {
    SiegeReport siege;
    siege.date = "d;1";
    siege.sides[0].name = "K";
    siege.sides[1].name = "L\"";
    addFighter(siege, 0, fighter(c.nick, 0));
    const std::string numbers = ";1;2;3;4;5;6;7;8;9;10;11;12%;13%;Rasa;14;15;16;17;18;19;36;";
    EXPECT_EQ(csvRows(siege), "\"d;1\";K;\"L\"\"\";" + c.cell + ";;K;0;" + c.cell + numbers +
                                  "brak;Katana\r\n")
        << c.nick;
  }
}

// Report text reaches the table in ISO-8859-2; its cells are written in
// Windows-1250, the code page of the table's own header, letter for letter.
TEST(CsvTable, ReportTextCellsAreWrittenInWindows1250) {
  struct Case {
    const char* what;
    std::string iso;     // as the report text is held
    std::string cp1250;  // as the cell must read
  };
  const Case cases[] = {
      // The 18 Polish letters; only Ą Ś Ź ą ś ź have other bytes.
      {"Polish capitals", "\xA1\xC6\xCA\xA3\xD1\xD3\xA6\xAC\xAF",
       "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"},
      {"Polish small letters", "\xB1\xE6\xEA\xB3\xF1\xF3\xB6\xBC\xBF",
       "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF"},
      // Other letters of the two code pages that sit at other bytes.
      {"Czech and Slovak letters", "\xA5\xA9\xAB\xAE\xB5\xB9\xBB\xBE\xB7",
       "\xBC\x8A\x8D\x8E\xBE\x9A\x9D\x9E\xA1"},
      // Bytes whose letter is the same in both stay; so do the control codes
      // 80-9F, which have no letter in ISO-8859-2 (a Windows-1250 ś that came
      // through as it was is still an ś).
      {"shared bytes", "\xE8\xF8\xA0\xA7\xB0\xFF", "\xE8\xF8\xA0\xA7\xB0\xFF"},
      {"control codes", "\x8C\x9C\x9F\x80", "\x8C\x9C\x9F\x80"},
      {"plain text", "Ala ma kota 1:2", "Ala ma kota 1:2"},
      // Characters held as references: Windows-1250 bytes, "?" where it has none.
      {"references", "Tom&#38;Jerry &#8211; &#353;&#937;", "Tom&Jerry \x96 \x9A?"},
  };
  for (const Case& c : cases) {
    SiegeReport siege;
    siege.date = c.iso;
    siege.sides[0].name = "K" + c.iso;
    siege.sides[1].name = "L" + c.iso;
    Participant f = fighter("N" + c.iso, 1);
    f.raceText = "R" + c.iso;
    f.weapon = "W" + c.iso;
    addFighter(siege, 0, f);
    addFighter(siege, 1, fighter("Ola", 0));
    const std::string numbers = ";1;2;3;4;5;6;7;8;9;10;11;12%;13%;";
    const std::string counts = ";14;15;16;17;18;19;36;";
    const std::string common = c.cp1250 + ";K" + c.cp1250 + ";L" + c.cp1250 + ";N" + c.cp1250 +
                               ";Ola;";
    // The weapon kind's name is the table's own text and keeps its bytes.
    EXPECT_EQ(csvRows(siege),
              common + "K" + c.cp1250 + ";0;N" + c.cp1250 + numbers + "R" + c.cp1250 + counts +
                  "bia\xB3" "a 2h;W" + c.cp1250 + "\r\n" +
              common + "L" + c.cp1250 + ";0;Ola" + numbers + "Rasa" + counts + "brak;Katana\r\n")
        << c.what;
  }
}

// A report text cell that a spreadsheet would read as a formula starts with
// an apostrophe; number cells, negative ones too, never change.
TEST(CsvTable, ReportTextNeverStartsAFormula) {
  const struct {
    std::string held;
    std::string cell;
  } cases[] = {
      {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
      {"+Wilki", "'+Wilki"},
      {"-Minus", "'-Minus"},
      {"@SUM", "'@SUM"},
      {"\tTab", "'\tTab"},
      {"\rCR", "'\rCR"},
      {"=a;b", "\"'=a;b\""},  // guarded, then quoted for its separator
      {"O'Neil", "O'Neil"},
      {"a=b", "a=b"},
  };
  for (const auto& c : cases) {
    SiegeReport siege;
    siege.date = "2026-01-02";
    Participant f = fighter(c.held, 0);
    f.roundsSurvived = -1;
    f.weapon = "";
    addFighter(siege, 0, f);
    const std::string row = csvRows(siege);
    EXPECT_EQ(row.substr(0, row.find(";1;2;3;-1;")), "2026-01-02;;;" + c.cell + ";;;0;" + c.cell)
        << c.held;
  }
}

}  // namespace
}  // namespace obleg::analyzer
