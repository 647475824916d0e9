/*
 * Checks parseInstallResult and describe together. Each case is a result text as the install
 * scripts write it, with CR LF or LF line ends, paired with the message the user should see. A
 * case pairs nullopt instead when the text must be refused.
 */
#include "updater/install_result.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace obleg::updater {
namespace {

// One script text and the message expected for it; the name labels failures through SCOPED_TRACE.
struct ResultCase {
  const char* name;
  std::string text;
  std::optional<std::string> message;  // nullopt: the text is refused
};

// What the install scripts write, as cmd.exe and sh write it, and what the
// user is told of it; a result without a readable outcome is never taken for
// an installed update.
TEST(InstallResult, ScriptAccountsBecomeMessages) {
  // Besides plain success and failure, the cases cover blanks around keys, ignored lines,
  // characters filtered out of plik, and each way wynik can be missing or not a plain number.
  const ResultCase cases[] = {
      {"installed, CR LF", "wersja=0.25\r\nwynik=0\r\n", "Zainstalowano wersję 0.25."},
      {"installed without a version", "wynik=0\n", "Zainstalowano nową wersję."},
      {"failed and put back", "wersja=0.25\r\nwynik=1\r\nplik=oblegstat.exe\r\nprzywrocono=tak\r\n",
       "Aktualizacja do wersji 0.25 nie została zainstalowana: nie udało się zastąpić pliku "
       "oblegstat.exe. Poprzednie programy pozostały na miejscu."},
      {"failed, not put back", "wersja=0.25\nwynik=1\nplik=raportownik.exe\nprzywrocono=nie\n",
       "Aktualizacja do wersji 0.25 nie została zainstalowana: nie udało się zastąpić pliku "
       "raportownik.exe. Nie udało się też przywrócić poprzednich programów (pliki .old obok "
       "nich); zainstaluj pakiet ponownie."},
      {"failed, nothing said of putting back", "wersja=0.25\nwynik=1\nplik=oblegstat\n",
       "Aktualizacja do wersji 0.25 nie została zainstalowana: nie udało się zastąpić pliku "
       "oblegstat."},
      {"failed before any program", "wersja=0.25\nwynik=1\nplik=\nprzywrocono=tak\n",
       "Aktualizacja do wersji 0.25 nie została zainstalowana. Poprzednie programy pozostały "
       "na miejscu."},
      {"blanks and unknown lines", "  wersja = 0.3 \nuwaga\nkolor=zielony\n wynik = 2 \n",
       "Aktualizacja do wersji 0.3 nie została zainstalowana."},
      {"a name with markup and line noise", "wynik=1\nplik=<b>x.exe</b>\x07\n",
       "Aktualizacja nie została zainstalowana: nie udało się zastąpić pliku bx.exeb."},
      {"no outcome", "wersja=0.25\nplik=oblegstat.exe\n", std::nullopt},
      {"an outcome that is not a number", "wersja=0.25\nwynik=ok\n", std::nullopt},
      {"a negative outcome", "wynik=-1\n", std::nullopt},
      {"an empty outcome", "wynik=\n", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<InstallResult> result = parseInstallResult(c.text);
    // Whether the text was refused must match first, because only an accepted text has a message
    // to compare.
    ASSERT_EQ(result.has_value(), c.message.has_value());
    if (result) {
      // describe takes a parsed result, so it is called only when parsing succeeded.
      EXPECT_EQ(describe(*result), *c.message);
    }
  }
}

}  // namespace
}  // namespace obleg::updater
