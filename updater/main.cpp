// aktualizator: checks the update server for a newer release of the suite,
// shows its changes and, on request, installs it through a verified script.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/http/http_download.h"
#include "platform/process/child_process.h"
#include "platform/process/process_id.h"
#include "platform/suite_version.h"
#include "updater/minisign_format.h"
#include "updater/settings.h"
#include "updater/update_window.h"
#include "updater/updater.h"
#include "updater/version_number.h"

namespace {

using namespace obleg;

constexpr char kUsage[] =
    "Uzycie: aktualizator [WERSJA]\n"
    "Sprawdza, czy na serwerze aktualizacji jest nowsza wersja pakietu niz WERSJA\n"
    "(bez WERSJI: 1), i jesli tak, pokazuje liste zmian i przycisk \"Aktualizuj\".\n"
    "Ustawienia: aktualizator.ini obok programu (server=, public_key=),\n"
    "zmienne srodowiska AKTUALIZATOR_SERVER i AKTUALIZATOR_PUBLIC_KEY.\n"
    "  --help     ten opis\n"
    "  --version  wersja programu\n";

std::optional<std::string> environmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

UpdaterSettings loadSettings() {
  const std::string fileText =
      readWholeFile(programFolder() / kSettingsFileName).value_or(std::string());
  return withOverrides(parseSettings(fileText), environmentValue(kServerVariable),
                       environmentValue(kPublicKeyVariable));
}

// Why the settings cannot be used; empty when they can.
std::string settingsProblem(const UpdaterSettings& settings) {
  if (settings.publicKey.empty()) {
    return "brak klucza publicznego wydan (public_key= w " + std::string(kSettingsFileName) +
           " lub " + kPublicKeyVariable + "): aktualizacje sa wylaczone";
  }
  if (!parsePublicKey(settings.publicKey)) {
    return "klucz publiczny wydan nie jest kluczem minisign: aktualizacje sa wylaczone";
  }
  if (!isHttpUrl(settings.server)) {
    return "brak adresu serwera aktualizacji http(s) (server= w " + std::string(kSettingsFileName) +
           " lub " + kServerVariable + "): aktualizacje sa wylaczone";
  }
  return {};
}

int runUpdater(std::string_view versionArgument) {
  const UpdaterSettings settings = loadSettings();
  const std::string problem = settingsProblem(settings);
  const std::optional<MinisignPublicKey> key = parsePublicKey(settings.publicKey);
  // A program of the suite is a few megabytes; the cap leaves room for growth while
  // keeping an endless answer out, and the time-outs keep a silent server from
  // holding the launcher's background start forever.
  CurlDownloader downloader(DownloadLimits{10, 120, 64u * 1024u * 1024u, 5},
                            [](std::uint64_t, std::uint64_t) { return keepWindowResponsive(); });
  UpdaterSetup setup{currentFolder(), settings.server, key.value_or(MinisignPublicKey{}),
                     currentProcessId()};
  Updater updater(setup, downloader, startDetached);
  if (!problem.empty()) {
    std::cerr << "aktualizator: " << problem << "\n";
    updater.removeTextFiles();
    return 1;
  }

  int exitCode = 0;
  const VersionCheck check = updater.check(currentVersion(versionArgument));
  if (!check.problem.empty()) std::cerr << "aktualizator: " << check.problem << "\n";
  if (check.newer) {
    const std::vector<std::string> changes = updater.changes();
    if (!updater.changesProblem().empty()) {
      std::cerr << "aktualizator: " << updater.changesProblem() << "\n";
    }
    if (!runUpdateWindow(changes, [&updater] { return updater.install(); })) {
      // No window system: the message box of a failed window cannot show either.
      std::cerr << "Bład krytyczny!\n";
      exitCode = 1;
    }
  }
  updater.removeTextFiles();
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  std::string_view versionArgument;
  bool versionSeen = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (argument == "--version") {
      std::cout << "aktualizator " << obleg::kSuiteVersion << "\n";
      return 0;
    }
    if (argument.starts_with("--")) {
      std::cerr << "aktualizator: nieznana opcja " << argument << "\n" << kUsage;
      return 2;
    }
    // Only the first parameter is the version; any further ones are ignored.
    if (!versionSeen) versionArgument = argument;
    versionSeen = true;
  }
  return runUpdater(versionArgument);
}
