#include "updater/updater.h"

#include <system_error>

#include "platform/file_system.h"
#include "updater/install_result.h"
#include "updater/settings.h"
#include "updater/version_number.h"

namespace obleg::updater {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

std::string refusal(const ReleaseFile& file, FileCheck check) {
  return "Aktualizacja przerwana: plik " + std::string(serverName(file)) + " " + describe(check) +
         ". Niczego nie zastąpiono ani nie uruchomiono.";
}

InstallOutcome notStarted(std::string message) { return {false, false, false, std::move(message)}; }

InstallOutcome failed(std::string message) { return {true, false, false, std::move(message)}; }

}  // namespace

Updater::Updater(UpdaterSetup setup, platform::Downloader& downloader, ScriptRunner runScript)
    : setup_(std::move(setup)), downloader_(downloader), runScript_(std::move(runScript)) {
  if (setup_.installFolder.empty()) setup_.installFolder = setup_.baseFolder;
}

void Updater::discard(const ReleaseFile& file) const {
  std::error_code ignored;
  fs::remove(storedPath(setup_.baseFolder, file), ignored);
  fs::remove(signaturePath(setup_.baseFolder, file), ignored);
}

// A copy left from an earlier run is removed first, so that only what the
// server sends now is checked. Failures show in the check that follows.
void Updater::fetch(const ReleaseFile& file) {
  discard(file);
  const std::string url = serverUrl(setup_.server, file.serverPath);
  downloader_.download(url, storedPath(setup_.baseFolder, file));
  downloader_.download(url + kSignatureSuffix, signaturePath(setup_.baseFolder, file));
}

FileCheck Updater::verify(const ReleaseFile& file) const {
  return checkReleaseFile(storedPath(setup_.baseFolder, file),
                          signaturePath(setup_.baseFolder, file), setup_.key, releaseVersion_,
                          serverName(file));
}

VersionCheck Updater::check(float installedVersion) {
  VersionCheck result;
  releaseVersion_.clear();
  fetch(kVersionNote);
  const std::optional<std::string> note =
      platform::readWholeFile(storedPath(setup_.baseFolder, kVersionNote));
  if (!note) {
    result.problem = "nie udało się pobrać informacji o wersji z " + setup_.server;
    return result;
  }
  // The signature must carry the version the note states.
  const std::string_view version = leadingNumber(firstLine(*note));
  releaseVersion_ = std::string(version);
  const FileCheck checked = verify(kVersionNote);
  if (checked != FileCheck::verified) {
    releaseVersion_.clear();
    result.problem = "informacja o wersji odrzucona: plik " +
                     std::string(serverName(kVersionNote)) + " " + describe(checked);
    return result;
  }
  result.newVersion = readVersion(version);
  result.newer = installedVersion < result.newVersion;
  if (!result.newer) releaseVersion_.clear();
  return result;
}

std::vector<std::string> Updater::changes() {
  changesProblem_.clear();
  if (releaseVersion_.empty()) return {};
  fetch(kChangeList);
  const FileCheck checked = verify(kChangeList);
  if (checked != FileCheck::verified) {
    changesProblem_ = "lista zmian odrzucona: plik " + std::string(serverName(kChangeList)) + " " +
                      describe(checked);
    return {};
  }
  return linesOf(platform::readWholeFile(storedPath(setup_.baseFolder, kChangeList)).value_or(""));
}

InstallOutcome Updater::install() {
  if (releaseVersion_.empty()) return notStarted("Brak nowszej wersji do zainstalowania.");
  // Found before anything is downloaded: the programs could not be replaced.
  if (setup_.installFolder != setup_.baseFolder || !platform::canWriteInto(setup_.installFolder)) {
    return notStarted("Brak uprawnień do zapisu w " +
                      platform::utf8FromPath(setup_.installFolder) +
                      ". Aktualizację może zainstalować właściciel tego katalogu "
                      "(administrator).");
  }
  const ReleaseLayout& layout = *setup_.layout;
  const ReleaseFile& scriptFile = layout.updateFiles.back();
  for (const ReleaseFile& file : layout.updateFiles) fetch(file);
  for (const ReleaseFile& file : layout.updateFiles) {
    const FileCheck checked = verify(file);
    if (checked != FileCheck::verified) {
      // An unverified script must not stay where it could be run by hand.
      discard(scriptFile);
      return notStarted(refusal(file, checked));
    }
  }
  if (layout.scriptRun == ScriptRun::awaited) {
    for (const ReleaseFile& file : layout.updateFiles) {
      if (!file.isProgram) continue;
      std::error_code error;
      fs::permissions(storedPath(setup_.baseFolder, file),
                      fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                      fs::perm_options::add, error);
      if (error) {
        discard(scriptFile);
        return notStarted("Aktualizacja przerwana: nie można oznaczyć pliku " +
                          std::string(serverName(file)) + " jako programu.");
      }
    }
  }
  // Only what this script writes may be told as its outcome.
  std::error_code ignored;
  fs::remove(setup_.baseFolder / kInstallResultFile, ignored);

  const fs::path script = storedPath(setup_.baseFolder, scriptFile);
  const std::string scriptName = script.filename().string();
  if (layout.scriptRun == ScriptRun::afterUpdaterEnds) {
    // The script is named relative to its folder, so that the command
    // interpreter's own rules for quoting a path (spaces, "&", "(", Polish
    // letters) never come into play; it waits for this process to end.
    ScriptStart start;
    start.program = "cmd.exe";
    start.args = {"/d", "/c", ".\\" + scriptName, std::to_string(setup_.processId)};
    start.workingFolder = setup_.baseFolder;
    start.awaited = false;
    start.runningLock = setup_.baseFolder / kRunningLockFile;
    if (!runScript_(start)) return notStarted("Nie udało się uruchomić " + scriptName + ".");
    InstallOutcome outcome;
    outcome.started = true;
    outcome.pending = true;
    outcome.message = "Pobrano i sprawdzono wersję " + releaseVersion_ +
                      ". Programy zostaną zastąpione zaraz po zamknięciu aktualizatora; "
                      "wynik pokaże następne uruchomienie raportownika.";
    return outcome;
  }

  // The script replaces the programs at once (a running program's file is
  // replaced, not overwritten), so its outcome can be awaited and told.
  ScriptStart start;
  start.program = "/bin/sh";
  start.args = {script.string()};
  const std::optional<int> code = runScript_(start);
  if (!code) return notStarted("Nie udało się uruchomić " + scriptName + ".");
  // The script's own account names the program that failed; it was told here.
  const std::optional<EarlierInstall> told = takeEarlierInstall();
  if (told && !told->installed) return failed(told->message);
  if (*code != 0) {
    return failed("Aktualizacja nie została zainstalowana: skrypt " + scriptName +
                  " zakończył się błędem (kod " + std::to_string(*code) + ").");
  }
  return {true, true, false, "Zainstalowano wersję " + releaseVersion_ + "."};
}

std::optional<EarlierInstall> Updater::takeEarlierInstall() const {
  const fs::path file = setup_.baseFolder / kInstallResultFile;
  const std::optional<std::string> text = platform::readWholeFile(file);
  if (!text) return std::nullopt;
  std::error_code ignored;
  fs::remove(file, ignored);
  const std::optional<InstallResult> result = parseInstallResult(*text);
  if (!result) return EarlierInstall{false, unreadableResultMessage()};
  return EarlierInstall{result->installed, describe(*result)};
}

void Updater::removeTextFiles() const {
  discard(kVersionNote);
  discard(kChangeList);
}

}  // namespace obleg::updater
