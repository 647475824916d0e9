#include "updater/updater.h"

#include <algorithm>
#include <chrono>

#include "platform/file_system.h"
#include "updater/install_result.h"
#include "updater/program_version.h"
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

InstallOutcome notStarted(std::string message) { return {false, false, false, std::move(message)}; }

InstallOutcome failed(std::string message) { return {true, false, false, std::move(message)}; }

}  // namespace

Updater::Updater(UpdaterSetup setup, platform::Downloader& downloader, ScriptRunner runScript)
    : setup_(std::move(setup)), downloader_(downloader), runScript_(std::move(runScript)) {
  if (setup_.installFolder.empty()) setup_.installFolder = setup_.baseFolder;
}

void Updater::discard(const ReleaseFile& file) const {
  platform::removePath(storedPath(setup_.baseFolder, file));
  platform::removePath(signaturePath(setup_.baseFolder, file));
}

// A copy left from an earlier run is removed first, so that only what the
// server sends now is checked. Failures show in the check that follows.
void Updater::fetch(const ReleaseFile& file) {
  discard(file);
  const std::string url = serverUrl(setup_.server, file.serverPath);
  downloads_[file.serverPath] = downloader_.download(url, storedPath(setup_.baseFolder, file));
  downloader_.download(url + kSignatureSuffix, signaturePath(setup_.baseFolder, file));
}

// Why the file was refused; a file that did not come says why it did not.
std::string Updater::refusal(const ReleaseFile& file, FileCheck check) const {
  std::string reason = describe(check);
  const auto download = downloads_.find(file.serverPath);
  if (check == FileCheck::missingFile && download != downloads_.end() && !download->second.ok()) {
    reason += " (" + platform::failureReason(download->second) + ")";
  }
  return "plik " + std::string(serverName(file)) + " " + reason;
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
    const platform::DownloadResult& download = downloads_[kVersionNote.serverPath];
    if (!download.ok()) result.problem += " (" + platform::failureReason(download) + ")";
    return result;
  }
  // The signature must carry the version the note states.
  const std::string_view version = leadingNumber(firstLine(*note));
  releaseVersion_ = std::string(version);
  const FileCheck checked = verify(kVersionNote);
  if (checked != FileCheck::verified) {
    releaseVersion_.clear();
    result.problem = "informacja o wersji odrzucona: " + refusal(kVersionNote, checked);
    return result;
  }
  result.newVersion = readVersion(version);
  // The launcher tells its own version; the programs tell what was really
  // installed (after an update the launcher that started this may be older).
  const float installed =
      std::max(installedVersion, installedSuiteVersion(setup_.installFolder, *setup_.layout)
                                     .value_or(installedVersion));
  result.newer = installed < result.newVersion;
  if (!result.newer) releaseVersion_.clear();
  return result;
}

std::vector<std::string> Updater::changes() {
  changesProblem_.clear();
  if (releaseVersion_.empty()) return {};
  fetch(kChangeList);
  const FileCheck checked = verify(kChangeList);
  if (checked != FileCheck::verified) {
    changesProblem_ = "lista zmian odrzucona: " + refusal(kChangeList, checked);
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
      return notStarted("Aktualizacja przerwana: " + refusal(file, checked) +
                        ". Niczego nie zastąpiono ani nie uruchomiono.");
    }
  }
  // Programs that report another version than the release's would be
  // offered again at the next start, or take the suite back to an older one.
  for (const ReleaseFile& file : layout.updateFiles) {
    if (!file.isProgram) continue;
    const std::string problem = programCheck(file);
    if (!problem.empty()) {
      discard(scriptFile);
      return notStarted("Aktualizacja przerwana: plik " + std::string(serverName(file)) + " " +
                        problem + ". Niczego nie zastąpiono ani nie uruchomiono.");
    }
  }
  if (layout.scriptRun == ScriptRun::awaited) {
    for (const ReleaseFile& file : layout.updateFiles) {
      if (!file.isProgram) continue;
      if (!platform::markAsProgram(storedPath(setup_.baseFolder, file))) {
        discard(scriptFile);
        return notStarted("Aktualizacja przerwana: nie można oznaczyć pliku " +
                          std::string(serverName(file)) + " jako programu.");
      }
    }
  }
  // Only what this script writes may be told as its outcome.
  platform::removePath(setup_.baseFolder / kInstallResultFile);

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
  // replaced, not overwritten), so its outcome can be awaited and told. It
  // runs in the base folder, set by the process start and named to it as
  // "./": no text of the folder's name is ever read back by the script.
  ScriptStart start;
  start.program = "/bin/sh";
  start.args = {"./" + scriptName};
  start.workingFolder = setup_.baseFolder;
  const std::optional<int> code = runScript_(start);
  if (!code) return notStarted("Nie udało się uruchomić " + scriptName + ".");
  // The script's own account names the program that failed; it was told here.
  const std::optional<EarlierInstall> told = takeEarlierInstall();
  if (told && !told->installed) return failed(told->message);
  if (*code != 0) {
    return failed("Aktualizacja nie została zainstalowana: skrypt " + scriptName +
                  " zakończył się błędem (kod " + std::to_string(*code) + ").");
  }
  // Success is told only for what is there: the installed programs are the
  // verified ones.
  const std::string notInstalled = installedCheck();
  if (!notInstalled.empty()) {
    return failed("Aktualizacja do wersji " + releaseVersion_ + " nie została zainstalowana: " +
                  notInstalled + ".");
  }
  return {true, true, false, "Zainstalowano wersję " + releaseVersion_ + "."};
}

std::string Updater::programCheck(const ReleaseFile& file) const {
  const std::optional<std::string> version = programVersion(storedPath(setup_.baseFolder, file));
  if (!version) return "nie podaje swojej wersji";
  if (readVersion(*version) != readVersion(releaseVersion_)) {
    return "jest w wersji " + *version + ", a nie " + releaseVersion_;
  }
  return {};
}

std::string Updater::installedCheck() const {
  for (const ReleaseFile& file : setup_.layout->updateFiles) {
    if (!file.isProgram) continue;
    const fs::path installed = setup_.installFolder / fs::path(file.storedAs).filename();
    const std::optional<std::string> bytes = platform::readWholeFile(installed);
    if (!bytes || bytes != platform::readWholeFile(storedPath(setup_.baseFolder, file))) {
      return "plik " + std::string(serverName(file)) + " w " +
             platform::utf8FromPath(setup_.installFolder) + " nie jest nowym programem";
    }
  }
  return {};
}

std::optional<EarlierInstall> Updater::takeEarlierInstall() const {
  const fs::path file = setup_.baseFolder / kInstallResultFile;
  const std::optional<std::string> text = platform::readWholeFile(file);
  if (!text) return std::nullopt;
  platform::removePath(file);
  const std::optional<InstallResult> result = parseInstallResult(*text);
  if (!result) return EarlierInstall{false, unreadableResultMessage()};
  return EarlierInstall{result->installed, describe(*result),
                        result->restored == InstallResult::Restored::no};
}

// A script that was started and has not yet left its outcome may be about
// to replace the programs: what it needs stays.
bool Updater::scriptMayBeRunning() const {
  const fs::path script = storedPath(setup_.baseFolder, setup_.layout->updateFiles.back());
  const std::optional<std::chrono::seconds> age = platform::timeSinceWritten(script);
  return age && *age < std::chrono::minutes(kRunningScriptMinutes);
}

void Updater::removeOldPrograms() const {
  for (const ReleaseFile& file : setup_.layout->updateFiles) {
    if (!file.isProgram) continue;
    const fs::path program = setup_.installFolder / fs::path(file.storedAs).filename();
    fs::path old = program;
    old += ".old";
    if (platform::isRegularFile(program) && platform::isRegularFile(old)) {
      platform::removePath(old);
    }
  }
}

std::optional<EarlierInstall> Updater::finishEarlierInstall() const {
  const std::optional<EarlierInstall> earlier = takeEarlierInstall();
  if (!earlier && scriptMayBeRunning()) return earlier;
  if (!earlier || !earlier->keepOldPrograms) removeOldPrograms();
  removeDownloads();
  return earlier;
}

void Updater::removeDownloads() const {
  removeTextFiles();
  for (const ReleaseFile& file : setup_.layout->updateFiles) discard(file);
  platform::removePath(setup_.baseFolder / kRunningLockFile);
  // Only an empty folder is removed: a file the updater does not know stays.
  platform::removePath(setup_.baseFolder / kWorkFolder);
}

void Updater::removeTextFiles() const {
  discard(kVersionNote);
  discard(kChangeList);
}

}  // namespace obleg::updater
