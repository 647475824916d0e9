// aktualizator: checks the update server for a newer release of the suite,
// shows its changes and, on request, installs it through a verified script.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/http/http_download.h"
#include "platform/process/process_id.h"
#include "platform/program_arguments.h"
#include "platform/suite_options.h"
#include "platform/user_folders.h"
#include "updater/install_report_box.h"
#include "updater/minisign_format.h"
#include "updater/script_start.h"
#include "updater/settings.h"
#include "updater/update_window.h"
#include "updater/updater.h"
#include "updater/version_number.h"

namespace {

using namespace obleg;
using namespace obleg::updater;

constexpr char kUsage[] =
    "Użycie: aktualizator [WERSJA]\n"
    "Sprawdza, czy na serwerze aktualizacji jest nowsza wersja pakietu niż WERSJA\n"
    "(bez WERSJI: 1), i jeśli tak, pokazuje listę zmian i przycisk \"Aktualizuj\".\n"
    "Aktualizuje programy w katalogu, w którym sam leży (niezależnie od katalogu\n"
    "bieżącego); pobrane pliki trzyma w temp_akt/ obok nich albo, gdy tego katalogu\n"
    "nie można zapisać, w katalogu danych użytkownika.\n"
    "Ustawienia: aktualizator.ini obok programu (server=, public_key=),\n"
    "zmienne środowiska AKTUALIZATOR_SERVER i AKTUALIZATOR_PUBLIC_KEY.\n"
    "  --help     ten opis\n"
    "  --version  wersja programu\n";

UpdaterSettings loadSettings() {
  const std::string fileText =
      platform::readWholeFile(platform::programFolder() / kSettingsFileName)
          .value_or(std::string());
  return withOverrides(parseSettings(fileText), platform::environmentVariable(kServerVariable),
                       platform::environmentVariable(kPublicKeyVariable));
}

// Why the settings cannot be used; empty when they can.
std::string settingsProblem(const UpdaterSettings& settings) {
  if (settings.publicKey.empty()) {
    return "brak klucza publicznego wydań (public_key= w " + std::string(kSettingsFileName) +
           " lub " + kPublicKeyVariable + "): aktualizacje są wyłączone";
  }
  if (!parsePublicKey(settings.publicKey)) {
    return "klucz publiczny wydań nie jest kluczem minisign: aktualizacje są wyłączone";
  }
  if (!platform::isHttpUrl(settings.server)) {
    return "brak adresu serwera aktualizacji http(s) (server= w " + std::string(kSettingsFileName) +
           " lub " + kServerVariable + "): aktualizacje są wyłączone";
  }
  return {};
}

// Every refusal or failure told in a run ends it with 1; an update that was
// installed (or is to be), or one the user did not want, with 0.
int runUpdater(std::string_view versionArgument) {
  const UpdaterSettings settings = loadSettings();
  const std::string problem = settingsProblem(settings);
  const std::optional<MinisignPublicKey> key = parsePublicKey(settings.publicKey);
  // A program of the suite is a few megabytes; the cap leaves room for growth while
  // keeping an endless answer out, and the time-outs keep a silent server from
  // holding the launcher's background start forever.
  platform::CurlDownloader downloader(
      platform::DownloadLimits{10, 120, 64u * 1024u * 1024u, 5},
      [](std::uint64_t, std::uint64_t) { return keepWindowResponsive(); });
  // The folder whose programs are updated is the updater's own. Its work
  // folder lies beside them; when that folder cannot be written (an
  // installation owned by another user), the check still runs with a work
  // folder among the user's data, and an install is refused before it
  // starts. Neither is made before the settings allow updates.
  const std::filesystem::path installFolder = platform::programFolder();
  const bool installFolderWritable = platform::canWriteInto(installFolder);
  const std::filesystem::path base =
      installFolderWritable ? installFolder : platform::userDataFolder();
  UpdaterSetup setup{base, settings.server, key.value_or(MinisignPublicKey{}), installFolder};
  setup.processId = platform::currentProcessId();
  Updater updater(setup, downloader, runInstallScript);
  int exitCode = 0;
  // A script that replaced the programs after the last run has ended told
  // nobody yet how it went; what that run left is cleared.
  if (const std::optional<EarlierInstall> earlier = updater.finishEarlierInstall()) {
    (earlier->installed ? std::cout : std::cerr) << "aktualizator: " << earlier->message << "\n";
    showInstallReport(earlier->installed, earlier->message);
    if (!earlier->installed) exitCode = 1;
  }
  if (!problem.empty()) {
    std::cerr << "aktualizator: " << problem << "\n";
    return 1;
  }
  if (!installFolderWritable) platform::createFolders(base);
  platform::createFolder(base / kWorkFolder);

  const VersionCheck check = updater.check(currentVersion(versionArgument));
  if (!check.problem.empty()) {
    std::cerr << "aktualizator: " << check.problem << "\n";
    exitCode = 1;
  }
  UpdateWindowEnd end = UpdateWindowEnd::closed;
  InstallOutcome outcome;
  bool installPending = false;
  if (check.newer) {
    const std::vector<std::string> changes = updater.changes();
    if (!updater.changesProblem().empty()) {
      std::cerr << "aktualizator: " << updater.changesProblem() << "\n";
      exitCode = 1;
    }
    end = runUpdateWindow(changes, [&] {
      installPending = (outcome = updater.install()).pending;
      return outcome;
    });
    if (end == UpdateWindowEnd::noWindow) {
      // No window system: the message box of a failed window cannot show either.
      std::cerr << "Bład krytyczny!\n";
      exitCode = 1;
    } else if (end == UpdateWindowEnd::failed) {
      exitCode = 1;
    }
  }
  // A script that replaces the programs after this updater has ended still
  // needs its downloads; otherwise nothing stays behind.
  if (installPending) {
    updater.removeTextFiles();
  } else {
    updater.removeDownloads();
  }
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = platform::programArguments(argc, argv);
  if (auto code =
          platform::answerSuiteOptions(args, {"aktualizator", kUsage}, std::cout, std::cerr)) {
    return *code;
  }
  // Only the first parameter is the version; any further ones are ignored.
  return runUpdater(args.empty() ? std::string_view() : std::string_view(args.front()));
}
