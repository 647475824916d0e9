#include "updater/updater.h"

#include <system_error>

#include "platform/file_system.h"
#include "updater/settings.h"
#include "updater/version_number.h"

namespace obleg {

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

Updater::Updater(UpdaterSetup setup, Downloader& downloader, ProgramStarter starter)
    : setup_(std::move(setup)), downloader_(downloader), starter_(std::move(starter)) {}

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
      readWholeFile(storedPath(setup_.baseFolder, kVersionNote));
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
  return linesOf(readWholeFile(storedPath(setup_.baseFolder, kChangeList)).value_or(""));
}

InstallOutcome Updater::install() {
  if (releaseVersion_.empty()) return {false, "Brak nowszej wersji do zainstalowania."};
  for (const ReleaseFile& file : kUpdateFiles) fetch(file);
  for (const ReleaseFile& file : kUpdateFiles) {
    const FileCheck checked = verify(file);
    if (checked != FileCheck::verified) {
      // An unverified script must not stay where it could be run by hand.
      discard(kUpdateFiles.back());
      return {false, refusal(file, checked)};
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
      return {false, "Aktualizacja przerwana: nie można oznaczyć pliku " +
                         std::string(serverName(file)) + " jako programu."};
    }
  }
  const fs::path script = storedPath(setup_.baseFolder, kUpdateFiles.back());
  if (!starter_("/bin/sh", {script.string(), std::to_string(setup_.updaterProcessId)})) {
    return {false, "Nie udało się uruchomić " + script.filename().string() + "."};
  }
  return {true, {}};
}

void Updater::removeTextFiles() const {
  discard(kVersionNote);
  discard(kChangeList);
}

}  // namespace obleg
