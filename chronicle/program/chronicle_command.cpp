/*
 * Reads the chronicle program's arguments and writes the chronicle site from its database.
 * parseChronicleCommand takes od=, do= and przeciw= limits plus at most one place. It refuses a
 * repeated limit, a bad date, a second place and a range whose start lies after its end.
 * runChronicleCommand turns the place into a database path, calls writeChronicleSite and maps the
 * outcome to exit code 2, 1 or 0.
 */
#include "chronicle/program/chronicle_command.h"

#include <ostream>

#include "chronicle/site/chronicle_site.h"
#include "platform/file_system.h"

namespace obleg::chronicle {

namespace {

// The value of "name=value" when the word starts with "name=".
std::optional<std::string> valueOf(const std::string& word, std::string_view name) {
  // The word must be longer than the name and have '=' right after it: odx=1 does not match, while
  // od= matches with an empty value.
  if (word.size() <= name.size() || !word.starts_with(name) || word[name.size()] != '=') {
    return std::nullopt;
  }
  return word.substr(name.size() + 1);
}

}  // namespace

ParsedCommand parseChronicleCommand(const std::vector<std::string>& args) {
  ParsedCommand parsed;
  ChronicleCommand command;
  bool placeGiven = false;
  for (const std::string& word : args) {
    std::string* limit = nullptr;
    std::optional<std::string> value;
    if ((value = valueOf(word, "od"))) {
      limit = &command.scope.from;
    } else if ((value = valueOf(word, "do"))) {
      limit = &command.scope.to;
    } else if ((value = valueOf(word, "przeciw"))) {
      limit = &command.scope.enemy;
    }
    if (limit != nullptr) {
      // A limit that is already filled counts as a repeat, so od=2026-01-01 od=2026-02-01 stops
      // the parse.
      if (!limit->empty()) {
        parsed.problem = "Ograniczenie podane dwa razy: " + word;
        return parsed;
      }
      if (limit != &command.scope.enemy && !isDate(*value)) {
        parsed.problem = "Zła data w " + word + " (oczekiwano RRRR-MM-DD).";
        return parsed;
      }
      *limit = *value;
      continue;
    }
    // Any other word is the place. An empty word or a second place is refused.
    if (placeGiven || word.empty()) {
      parsed.problem = "Nieznany argument: " + word;
      return parsed;
    }
    command.place = word;
    placeGiven = true;
  }
  // The dates are compared as text: od=2026-02-01 with do=2026-01-31 is refused because
  // "2026-02-01" sorts after "2026-01-31".
  if (!command.scope.from.empty() && !command.scope.to.empty() &&
      command.scope.from > command.scope.to) {
    parsed.problem = "Data od=" + command.scope.from + " jest późniejsza niż do=" +
                     command.scope.to + ".";
    return parsed;
  }
  parsed.command = std::move(command);
  return parsed;
}

std::string_view chronicleHelpText() {
  return "Użycie: oblegkronika [FOLDER_LUB_BAZA] [od=RRRR-MM-DD] [do=RRRR-MM-DD] [przeciw=KLAN]\n"
         "\n"
         "Zapisuje stronę kroniki (kronika.html, folder kronika/ i kronika.json) obok bazy\n"
         "kronika.sqlite, z samej bazy. FOLDER to folder z bazą (domyślnie bieżący);\n"
         "można też podać sam plik bazy.\n"
         "\n"
         "Kampania: z od=, do= lub przeciw= strona obejmuje tylko oblężenia od tego dnia,\n"
         "do tego dnia (oba włącznie) lub przeciw temu klanowi, i trafia do osobnych plików\n"
         "(np. kronika_od-2026-01-01_przeciw-Wilki.html), nie nadpisując całej kroniki.\n"
         "\n"
         "Aliasy graczy: plik aliasy.txt obok bazy, wiersze „stary nick = nowy nick”.\n"
         "\n"
         "Kod wyjścia: 0 zapisano, 1 błąd bazy lub zapisu, 2 zły argument.\n"
         "  --help     ten opis\n"
         "  --version  wersja programu\n";
}

int runChronicleCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ParsedCommand parsed = parseChronicleCommand(args);
  if (!parsed.command) {
    err << parsed.problem << "\n" << "Użycie: oblegkronika [FOLDER_LUB_BAZA] [od=RRRR-MM-DD] "
        << "[do=RRRR-MM-DD] [przeciw=KLAN] (więcej: oblegkronika --help)\n";
    return 2;
  }
  const ChronicleCommand& command = *parsed.command;
  // No place means the current folder. A folder gets kronika.sqlite appended, and anything else is
  // taken as the database file itself.
  std::filesystem::path place = command.place.empty() ? platform::currentFolder()
                                                      : platform::pathFromUtf8(command.place);
  const std::filesystem::path database =
      platform::isFolder(place) ? place / "kronika.sqlite" : place;
  const ChronicleSiteResult result = writeChronicleSite(database, command.scope);
  // Notes go to err whether or not the site was written.
  for (const std::string& note : result.notes) err << note << "\n";
  if (!result.written) {
    err << result.problem << "\n";
    return 1;
  }
  out << (command.scope.whole() ? "Kronika zapisana: " : "Kampania zapisana: ")
      << platform::utf8FromPath(result.page) << " (oblężeń: " << result.sieges
      << ", graczy: " << result.members << ").\n";
  // A range with no sieges is still a success, with exit code 0.
  if (result.sieges == 0) out << "W tym zakresie nie ma żadnego oblężenia.\n";
  return 0;
}

}  // namespace obleg::chronicle
