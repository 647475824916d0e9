#include "analyzer/writing/csv_table.h"

#include <array>
#include <string>
#include <utility>

#include "platform/codepage.h"
#include "analyzer/base/polish_literal.h"
#include "analyzer/base/report_text.h"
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

// Report text is held in ISO-8859-2, while the table's own texts carry Windows-1250 letters; a
// spreadsheet reads a file in one code page, so report text is recoded as its cell is
// written. These are the ISO-8859-2 bytes whose letter has another byte in Windows-1250
// (Ą Ľ Ś Š Ť Ź Ž ą ľ ś ˇ š ť ź ž); every other byte, the control codes 80-9F included,
// which Windows-1250 gives letters of its own, stays as it is.
constexpr std::pair<unsigned char, unsigned char> kIsoToCp1250[] = {
    {0xA1, 0xA5}, {0xA5, 0xBC}, {0xA6, 0x8C}, {0xA9, 0x8A}, {0xAB, 0x8D},
    {0xAC, 0x8F}, {0xAE, 0x8E}, {0xB1, 0xB9}, {0xB5, 0xBE}, {0xB6, 0x9C},
    {0xB7, 0xA1}, {0xB9, 0x9A}, {0xBB, 0x9D}, {0xBC, 0x9F}, {0xBE, 0x9E},
};

// The same as a byte map, one look-up per byte.
constexpr std::array<unsigned char, 256> kCp1250ByteOfIso = [] {
  std::array<unsigned char, 256> map{};
  for (size_t b = 0; b < map.size(); ++b) map[b] = static_cast<unsigned char>(b);
  for (const auto& [iso, cp1250] : kIsoToCp1250) map[iso] = cp1250;
  return map;
}();

// A character held as a reference (one ISO-8859-2 lacks) becomes its
// Windows-1250 byte, or "?" when that code page lacks it too; "&#38;" is "&".
std::string cp1250FromHeld(std::string_view held) {
  std::string out;
  out.reserve(held.size());
  forEachHeldCharacter(
      held, [&](unsigned char byte) { out += static_cast<char>(kCp1250ByteOfIso[byte]); },
      [&](uint32_t codePoint) {
        const int byte = platform::windows1250ByteOf(codePoint);
        out += byte >= 0 ? static_cast<char>(byte) : '?';
      });
  return out;
}

// A cell of report text that a spreadsheet would take for a formula (or
// for the start of one) gets a leading apostrophe, which shows it as text.
std::string guardedAgainstFormulas(std::string text) {
  if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos) {
    text.insert(text.begin(), '\'');
  }
  return text;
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
  // A cell of report text, in Windows-1250 like the rest of the table.
  CsvRow& reportText(std::string_view text) {
    return field(guardedAgainstFormulas(cp1250FromHeld(text)));
  }
  void finish() { text_ += "\r\n"; }

 private:
  std::string& text_;
  bool started_ = false;
};

}  // namespace

std::vector<std::string_view> csvColumnNames() {
  std::vector<std::string_view> names;
  std::string_view rest = kHeaderLine;
  for (size_t end = rest.find(';'); end != std::string_view::npos; end = rest.find(';')) {
    names.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  return names;
}

std::string csvRows(const SiegeReport& siege) {
  std::string rows;
  const std::string& attacker = firstParticipant(siege.sides[0]).name;
  const std::string& defender = firstParticipant(siege.sides[1]).name;
  for (const SiegeSide& side : siege.sides) {
    for (const Participant& f : side.fighters) {
      CsvRow(rows)
          .reportText(siege.date)
          .reportText(siege.sides[0].name)
          .reportText(siege.sides[1].name)
          .reportText(attacker)
          .reportText(defender)
          .reportText(side.name)
          .field(side.won)
          .reportText(f.name)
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
          .reportText(f.raceText)
          .field(f.attacks)
          .field(f.attacksNotDodged)
          .field(f.hits)
          .field(f.evasions)
          .field(f.dodges)
          .field(f.hitsTaken)
          .field(f.hitsTaken + f.evasions)
          .field(weaponKindName(f.weaponKind))
          .reportText(f.weapon)
          .finish();
    }
  }
  return rows;
}

bool CsvTable::open(platform::OutputFiles& files, const OutputSet& outputs) {
  file_.emplace(files, outputs.csvTable, platform::OutputFile::Mode::kCreate);
  file_->writeLine(kTitleLine);
  file_->writeLine(kHeaderLine);
  // Created now, so that a table that cannot be made is told as such.
  created_ = file_->flush();
  return created_;
}

void CsvTable::writeRows(const SiegeReport& siege) { write(csvRows(siege)); }

void CsvTable::write(std::string_view rows) {
  if (file_) file_->write(rows);
}

bool CsvTable::close() {
  if (!file_) return true;
  const bool written = file_->close();
  return written || !created_;
}

}  // namespace obleg::analyzer
