/*
 * Reads the player's command line in two ways: readPlayerArguments takes plain arguments by
 * position and echoes each one, while readOwnOptions, used when hasOwnOptions finds a "--"
 * argument, parses named options into a window launch or one headless request. Speed and style
 * texts map to the contract's speed index and a presentation style.
 */
#include "player/command_line.h"

#include "platform/suite_version.h"
#include "player/terminal_text.h"
#include "replay/replay_reader.h"

namespace obleg::player {

namespace {

// Strips every double quote at either end but none inside: "\"\"/b/2.zrd" gives "/b/2.zrd", and an
// argument made only of quotes gives an empty text.
std::string withoutQuotes(const std::string& arg) {
  const size_t first = arg.find_first_not_of('"');
  if (first == std::string::npos) return "";
  const size_t last = arg.find_last_not_of('"');
  return arg.substr(first, last - first + 1);
}

// At least one character and only decimal digits, so a sign, a point or an empty text fails.
bool isNumber(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

PlayerArguments readPlayerArguments(const std::vector<std::string>& args) {
  PlayerArguments result;
  // Reading ends at the first argument that is empty before quote removal; a quoted empty "\"\""
  // still counts and is echoed as ''.
  for (size_t i = 0; i < args.size() && !args[i].empty(); ++i) {
    const std::string arg = withoutQuotes(args[i]);
    result.echo.push_back("polecenie nie rozpozane");
    // Bytes are counted after quote removal, so "abc" is skipped and each longer argument replaces
    // the path before it.
    if (arg.size() > 3) result.replayPath = arg;
    result.echo.push_back("arg " + std::to_string(i + 1) + " = '" + pathAsFontText(arg) + "'");
  }
  return result;
}

int speedFromText(const std::string& text) {
  for (int i = 0; i < replay::kSpeedCount; ++i)
    if (text == replay::kSpeedNames[i] + 1) return i;  // the name without its "x"
  return -1;
}

PresentationStyle styleFromAnswer(const std::string& answer) {
  // The tests have "3.4" and " 2.6" select style 3, while "2.5" and "3.5" do not.
  return replayNumber(answer) == 3 ? PresentationStyle::kBothMeet
                                   : PresentationStyle::kActorWalks;
}

bool hasOwnOptions(const std::vector<std::string>& args) {
  for (const std::string& arg : args)
    if (arg.rfind("--", 0) == 0) return true;
  return false;
}

OwnOptions readOwnOptions(const std::vector<std::string>& args) {
  OwnOptions options;
  HeadlessRequest request;
  bool headless = false;
  std::vector<std::string> plain;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument by advancing the loop index, so a value is never read as an option
    // even when it begins with "--"; past the end it records what is missing and yields null.
    const auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        options.error = arg + ": brak " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--snapshot") {
      const std::string* event = value("numeru zdarzenia");
      // The file is asked for only when an event number exists, so the error names the first
      // missing value.
      const std::string* out = event != nullptr ? value("pliku PNG") : nullptr;
      if (out == nullptr) return options;
      if (!isNumber(*event)) {
        options.error = "--snapshot: numer zdarzenia to liczba od 0: '" + *event + "'";
        return options;
      }
      headless = true;
      request.kind = HeadlessRequest::Kind::kSnapshot;
      request.event = replayNumber(*event);
      request.output = *out;
    } else if (arg == "--frames") {
      const std::string* folder = value("katalogu");
      if (folder == nullptr) return options;
      headless = true;
      request.kind = HeadlessRequest::Kind::kFrames;
      request.output = *folder;
    } else if (arg == "--style") {
      const std::string* style = value("stylu");
      if (style == nullptr) return options;
      if (*style != "2" && *style != "3") {
        options.error = "--style: 2 lub 3, nie '" + *style + "'";
        return options;
      }
      // Style and speed are stored whatever the mode, but only a headless request keeps them.
      request.style = *style == "3" ? PresentationStyle::kBothMeet
                                    : PresentationStyle::kActorWalks;
    } else if (arg == "--speed") {
      const std::string* speed = value("tempa");
      if (speed == nullptr) return options;
      request.speed = speedFromText(*speed);
      if (request.speed < 0) {
        options.error = "--speed: 0.5, 1, 2, 4, 8, 16 lub 32, nie '" + *speed + "'";
        return options;
      }
    } else if (arg == "--debug") {
      options.debug = true;
      request.debug = true;
    } else if (arg.rfind("--", 0) == 0) {
      options.error = "nieznana opcja: " + pathAsFontText(arg);
      return options;
    } else {
      plain.push_back(withoutQuotes(arg));
    }
  }
  // Help and version win over everything else, but errors found in the loop have already returned.
  if (options.help || options.version) return options;
  // --debug with no headless mode and at most one plain argument opens the window; two plain
  // arguments fall through to the error below.
  if (!headless && options.debug && plain.size() <= 1) {
    // The window, with the counters: the path (if any) as the window takes it.
    options.windowArgs = plain;
    return options;
  }
  if (!headless) {
    options.error = "podaj --snapshot albo --frames";
    return options;
  }
  // None or two replay files is an error.
  if (plain.size() != 1) {
    options.error = "podaj dokladnie jeden plik powtorki";
    return options;
  }
  request.replayPath = plain.front();
  options.headless = request;
  return options;
}

// UTF-8, written as it stands: the help is the one text of the player that
// is not drawn in the 8 x 8 font.
std::string helpText() {
  return std::string("oblegplay ") + platform::kSuiteVersion +
         " \u2013 odtwarzacz powtórek oblężeń (pliki .zrd)\n"
         "\n"
         "Użycie:\n"
         "  oblegplay [--debug] [PLIK.zrd]\n"
         "      okno 800 × 600; bez pliku otwiera się okno wyboru pliku;\n"
         "      --debug pokazuje liczniki klatek i logiki\n"
         "  oblegplay --snapshot ZDARZENIE OBRAZ.png [--style 2|3] PLIK.zrd\n"
         "      zapisuje jedną klatkę (800 × 600 PNG) w chwili zdarzenia nr ZDARZENIE\n"
         "      (0 = początek), z zatrzymanym odtwarzaniem; bez okna\n"
         "  oblegplay --frames KATALOG [--style 2|3] [--speed N] PLIK.zrd\n"
         "      odtwarza całe oblężenie bez przerw w tempie N (0.5, 1, 2, 4, 8, 16, 32;\n"
         "      domyślnie 1) i zapisuje każdą klatkę (20 na sekundę) jako\n"
         "      KATALOG/klatka_00000.png, klatka_00001.png, ...; katalogu, w którym\n"
         "      już są klatki, nie używa\n"
         "  oblegplay --help | --version\n"
         "\n"
         "Styl prezentacji: 2 – idzie atakujący, 3 – obaj spotykają się na środku\n"
         "(domyślnie 2).\n"
         "\n"
         "Klawisze w oknie:\n"
         "  Spacja          start / pauza\n"
         "  Esc             koniec\n"
         "  1 2 3 4 5 6 7   tempo ×0.5 ×1 ×2 ×4 ×8 ×16 ×32\n"
         "  Strzałki ← →    pauza i poprzednie / następne zdarzenie (przytrzymane: dalej)\n"
         "  PgUp PgDn       poprzednia / następna runda\n"
         "  Home End        pierwsze / ostatnie zdarzenie\n"
         "  H               lista klawiszy na ekranie\n"
         "  klik na pasku postępu: skok do zdarzenia\n";
}

}  // namespace obleg::player
