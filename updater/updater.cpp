#include "updater/updater.h"

#include <system_error>

#include "platform/file_system.h"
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
  if (releaseVersion_.empty()) return {false, false, "Brak nowszej wersji do zainstalowania."};
  // Found before anything is downloaded: the programs could not be replaced.
  if (setup_.installFolder != setup_.baseFolder || !platform::canWriteInto(setup_.installFolder)) {
    return {false, false,
            "Brak uprawnień do zapisu w " + setup_.installFolder.string() +
                ". Aktualizację może zainstalować właściciel tego katalogu (administrator)."};
  }
  for (const ReleaseFile& file : kUpdateFiles) fetch(file);
  for (const ReleaseFile& file : kUpdateFiles) {
    const FileCheck checked = verify(file);
    if (checked != FileCheck::verified) {
      // An unverified script must not stay where it could be run by hand.
      discard(kUpdateFiles.back());
      return {false, false, refusal(file, checked)};
    }
  }
  for (const ReleaseFile& file : kUpdateFiles) {
    if (!file.isProgram) continue;
    std::error_code error;
    fs::permissions(storedPath(setup_.baseFolder, file),
                    fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, error);
    if (error) {
      discard(kUpdateFiles.back());
      return {false, false,
              "Aktualizacja przerwana: nie można oznaczyć pliku " + std::string(serverName(file)) +
                  " jako programu."};
    }
  }
  // The script replaces the programs at once (a running program's file is
  // replaced, not overwritten), so its outcome can be awaited and told.
  const fs::path script = storedPath(setup_.baseFolder, kUpdateFiles.back());
  const std::optional<int> code = runScript_("/bin/sh", {script.string()});
  if (!code) {
    return {false, false, "Nie udało się uruchomić " + script.filename().string() + "."};
  }
  if (*code != 0) {
    return {true, false,
            "Aktualizacja nie została zainstalowana: skrypt " + script.filename().string() +
                " zakończył się błędem (kod " + std::to_string(*code) + ")."};
  }
  return {true, true, "Zainstalowano wersję " + releaseVersion_ + "."};
}

void Updater::removeTextFiles() const {
  discard(kVersionNote);
  discard(kChangeList);
}

}  // namespace obleg::updater
