// The update procedure without its window: check the server's version note,
// fetch the change list, and on the user's request download the release,
// verify every file against the release key and start the script that
// replaces the installed programs. Every file is verified before it is used;
// nothing runs unless all of them pass.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/http_download.h"
#include "updater/minisign_format.h"
#include "updater/release_check.h"
#include "updater/release_files.h"

namespace obleg::updater {

// How the install script is to be started.
struct ScriptStart {
  std::filesystem::path program;  // "/bin/sh", or "cmd.exe" from the system folder
  std::vector<std::string> args;
  std::filesystem::path workingFolder;  // empty: the caller's
  // Wait for the script's end (its exit code), or start it and return 0 at
  // once; then `runningLock` is to be held open, unshared, until this process
  // ends: the script waits for it to be free.
  bool awaited = true;
  std::filesystem::path runningLock;
};

// Starts the install script as `start` says: the exit code of an awaited
// script, 0 for one that was started, nullopt when it could not be started.
using ScriptRunner = std::function<std::optional<int>(const ScriptStart& start)>;

struct UpdaterSetup {
  std::filesystem::path baseFolder;  // where "temp_akt" and the install script are
  std::string server;                // base URL of the update server
  MinisignPublicKey key;             // the release key
  // Where the suite's programs are replaced; empty: the base folder. When it
  // differs (it cannot be written), only the check runs in the base folder.
  std::filesystem::path installFolder;
  // The release files and the way the script runs: this system's unless a
  // test drives the other's.
  const ReleaseLayout* layout = &kThisSystemRelease;
  // Handed to a script that waits for this process (the updater's own).
  long processId = 0;
};

struct VersionCheck {
  float newVersion = 0.0f;  // 0 when the note is missing, unreadable or not authentic
  bool newer = false;
  std::string problem;  // why no version could be read; empty when it could
};

struct InstallOutcome {
  bool started = false;    // the install script ran
  bool installed = false;  // and replaced the programs
  bool pending = false;    // it replaces them once the updater has ended
  std::string message;     // for the user, in every outcome
};

// What an install script that ended after an earlier run left to be told.
struct EarlierInstall {
  bool installed = false;
  std::string message;
  // The script could not put the previous programs back: their NAME.old
  // copies are the user's way back and are kept.
  bool keepOldPrograms = false;
};

// An install script that has not told its outcome is taken to be running
// for this long after it was downloaded (it waits up to 5 minutes for the
// updater to end, then replaces the programs in seconds).
inline constexpr int kRunningScriptMinutes = 10;

class Updater {
 public:
  Updater(UpdaterSetup setup, platform::Downloader& downloader, ScriptRunner runScript);

  // Downloads and verifies the version note and compares its version with
  // the installed one: the newer of `installedVersion` (the launcher's) and
  // the oldest version the installed programs report.
  VersionCheck check(float installedVersion);

  // The change list's lines after a check found a newer version; empty when
  // it is missing or not signed for that release (then `changesProblem()`
  // says why).
  std::vector<std::string> changes();
  const std::string& changesProblem() const { return changesProblem_; }

  // Checks that the programs' folder can be written, downloads the programs
  // and the script in the table's order, verifies them all, makes the
  // programs executable and runs the script: awaited, the outcome is told;
  // started to run after the updater's end, the outcome is pending.
  InstallOutcome install();

  // The outcome an install script left since the updater's last run, read
  // once (the file is removed); nullopt when there is none.
  std::optional<EarlierInstall> takeEarlierInstall() const;

  // At the start: takes the earlier install's outcome, and unless an install
  // script may still be running, removes what earlier runs left: the
  // downloads, the script, the work folder when empty, and each program's
  // NAME.old once NAME is in place. Creates nothing.
  std::optional<EarlierInstall> finishEarlierInstall() const;

  // Deletes the version note, the change list and their signatures; a
  // missing file is no error.
  void removeTextFiles() const;

  // Deletes every file of a release this updater downloads, with the
  // signatures and the install script, then the work folder when it is
  // empty. Not while a started script still needs them (a pending install).
  void removeDownloads() const;

 private:
  void fetch(const ReleaseFile& file);
  FileCheck verify(const ReleaseFile& file) const;
  std::string refusal(const ReleaseFile& file, FileCheck check) const;
  void discard(const ReleaseFile& file) const;
  bool scriptMayBeRunning() const;
  void removeOldPrograms() const;
  std::string programCheck(const ReleaseFile& file) const;
  std::string installedCheck() const;

  UpdaterSetup setup_;
  platform::Downloader& downloader_;
  ScriptRunner runScript_;
  std::string releaseVersion_;  // the verified note's version text; empty before
  // How the last download of each file (by server path) ended, for the reason
  // a missing file is told with.
  std::map<std::string_view, platform::DownloadResult> downloads_;
  std::string changesProblem_;
};

}  // namespace obleg::updater
