/*
 * Turns the text the install script leaves into an InstallResult, and that result into the Polish
 * sentence the user sees. parseInstallResult reads the text line by line, trims both sides of each
 * "key=value" and skips lines without "=" and keys it does not know. A later line of a key
 * overrides an earlier one. describe then builds the sentence from whichever fields were found.
 */
#include "updater/install_result.h"

#include <cctype>

namespace obleg::updater {

namespace {

// The unsigned char cast keeps bytes above 127 from reaching isspace as negative values.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

// Names shown to the user come from a file anyone could write: only the
// characters of a program's name pass.
std::string plainName(std::string_view text) {
  std::string name;
  for (const char c : text) {
    // Other characters are dropped, not replaced: "<b>x.exe</b>" followed by a BEL byte gives
    // "bx.exeb".
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-') {
      name += c;
    }
  }
  return name.substr(0, 64);
}

}  // namespace

std::optional<InstallResult> parseInstallResult(std::string_view text) {
  InstallResult result;
  bool hasOutcome = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // A last line without "\n" empties the rest and ends the loop; a "\r" before "\n" is removed
    // by trimmed.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    if (key == "wersja") {
      result.version = plainName(value);
    } else if (key == "wynik") {
      // Only a non-empty run of digits is accepted; "-1", "ok" or "" refuse the whole text, so an
      // unreadable outcome is never taken for an installed update.
      if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
      }
      hasOutcome = true;
      // Installed only when every digit is 0: "0" and "00" count as installed, "2" does not.
      result.installed = value.find_first_not_of('0') == std::string_view::npos;
    } else if (key == "plik") {
      result.failedProgram = plainName(value);
    } else if (key == "przywrocono") {
      // Any other value leaves the state unknown, and describe then says nothing about putting
      // programs back.
      result.restored = value == "tak"   ? InstallResult::Restored::yes
                        : value == "nie" ? InstallResult::Restored::no
                                         : InstallResult::Restored::unknown;
    }
  }
  if (!hasOutcome) return std::nullopt;
  return result;
}

std::string describe(const InstallResult& result) {
  if (result.installed) {
    return result.version.empty() ? std::string("Zainstalowano nową wersję.")
                                  : "Zainstalowano wersję " + result.version + ".";
  }
  std::string message = "Aktualizacja";
  if (!result.version.empty()) message += " do wersji " + result.version;
  message += " nie została zainstalowana";
  // An empty name, as from "plik=", ends the sentence with a plain period.
  message += result.failedProgram.empty()
                 ? std::string(".")
                 : ": nie udało się zastąpić pliku " + result.failedProgram + ".";
  if (result.restored == InstallResult::Restored::yes) {
    message += " Poprzednie programy pozostały na miejscu.";
  } else if (result.restored == InstallResult::Restored::no) {
    message += " Nie udało się też przywrócić poprzednich programów (pliki .old obok nich); "
               "zainstaluj pakiet ponownie.";
  }
  return message;
}

std::string unreadableResultMessage() {
  return "Nie wiadomo, czy ostatnia aktualizacja została zainstalowana: jej wynik jest "
         "nieczytelny.";
}

}  // namespace obleg::updater
