#include "analyzer/writing/csv_table.h"

#include <string>

#include "analyzer/base/polish_literal.h"
#include "analyzer/base/vocabulary.h"
#include "analyzer/writing/page_format.h"

namespace obleg::analyzer {

namespace {

constexpr std::string_view kTitleLine = "Mega tabela danych z oblężęń, plik CSV"_cp1250;

// 31 column names; the header alone ends with ";".
constexpr std::string_view kHeaderLine =
    "data;klan1;klan2;oblegający;oblegany;klan_gracza;wygrali;gracz;lvl;dmg;zabici;"
    "rundy przeżyte;rundy w których atakował;życie;hp zostało;zwina;spost;odporność;"
    "obrona;celność;celność2;rasa;wyprowadzone przez;nieunikniete przez wroga;trafione;"
    "uniki+chybione wroga;uniki;otrzymanych;wyprowadzonych w gracza;rodzaj broni;ost broń;"_cp1250;

std::string_view weaponKindName(int kind) {
  const auto& names = weaponKindNames();
  return kind >= 0 && kind < kWeaponKindCount ? names[static_cast<size_t>(kind)] : names[0];
}

// A text cell holding the separator or a quote is quoted, with its quotes
// doubled, so that a spreadsheet reads it as one cell; any other cell is
// written as held.
void appendCell(std::string& row, std::string_view text) {
  if (text.find_first_of(";\"") == std::string_view::npos) {
    row += text;
    return;
  }
  row += '"';
  for (const char c : text) {
    if (c == '"') row += '"';
    row += c;
  }
  row += '"';
}

class CsvRow {
 public:
  explicit CsvRow(std::string& out) : text_(out) {}
  CsvRow& field(std::string_view text) {
    if (started_) text_ += ';';
    started_ = true;
    appendCell(text_, text);
    return *this;
  }
  CsvRow& field(int64_t value) { return field(intText(value)); }
  void finish() { text_ += "\r\n"; }

 private:
  std::string& text_;
  bool started_ = false;
};

}  // namespace

std::string csvRows(const SiegeReport& siege) {
  std::string rows;
  const std::string& attacker = firstParticipant(siege.sides[0]).name;
  const std::string& defender = firstParticipant(siege.sides[1]).name;
  for (const SiegeSide& side : siege.sides) {
    for (const Fighter& f : side.fighters) {
      CsvRow(rows)
          .field(siege.date)
          .field(siege.sides[0].name)
          .field(siege.sides[1].name)
          .field(attacker)
          .field(defender)
          .field(side.name)
          .field(side.won)
          .field(f.name)
          .field(f.level)
          .field(f.damage)
          .field(f.kills)
          .field(f.roundsSurvived)
          .field(f.roundsFought)
          .field(f.life)
          .field(f.lifeLeft)
          .field(f.agility)
          .field(f.perception)
          .field(f.resistance)
          .field(f.defence)
          .field(percentText(f.accuracy))
          .field(percentText(f.accuracy2))
          .field(f.raceText)
          .field(f.attacks)
          .field(f.attacksNotDodged)
          .field(f.hits)
          .field(f.evasions)
          .field(f.dodges)
          .field(f.hitsTaken)
          .field(f.hitsTaken + f.evasions)
          .field(weaponKindName(f.weaponKind))
          .field(f.weapon)
          .finish();
    }
  }
  return rows;
}

bool CsvTable::open(const OutputSet& outputs) {
  if (!file_.open(outputs.csvTable, OutputFile::Mode::kCreate)) return false;
  file_.writeLine(kTitleLine);
  file_.writeLine(kHeaderLine);
  return true;
}

void CsvTable::writeRows(const SiegeReport& siege) { write(csvRows(siege)); }

void CsvTable::write(std::string_view rows) { file_.write(rows); }

bool CsvTable::close() { return file_.close(); }

}  // namespace obleg::analyzer
