// The update procedure without its window: check the server's version note,
// fetch the change list, and on the user's request download the release,
// verify every file against the release key and start the script that
// replaces the installed programs. Every file is verified before it is used;
// nothing runs unless all of them pass.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/http_download.h"
#include "updater/minisign_format.h"
#include "updater/release_check.h"
#include "updater/release_files.h"

namespace obleg::updater {

// Runs the install script and waits for its end: its exit code, nullopt
// when it could not be started.
using ScriptRunner = std::function<std::optional<int>(const std::filesystem::path& program,
                                                      const std::vector<std::string>& args)>;

struct UpdaterSetup {
  std::filesystem::path baseFolder;  // where "temp_akt" and the install script are
  std::string server;                // base URL of the update server
  MinisignPublicKey key;             // the release key
  // Where the suite's programs are replaced; empty: the base folder. When it
  // differs (it cannot be written), only the check runs in the base folder.
  std::filesystem::path installFolder;
};

struct VersionCheck {
  float newVersion = 0.0f;  // 0 when the note is missing, unreadable or not authentic
  bool newer = false;
  std::string problem;  // why no version could be read; empty when it could
};

struct InstallOutcome {
  bool started = false;    // the install script ran
  bool installed = false;  // and replaced the programs
  std::string message;     // for the user, in every outcome
};

class Updater {
 public:
  Updater(UpdaterSetup setup, platform::Downloader& downloader, ScriptRunner runScript);

  // Downloads and verifies the version note and compares its version with
  // the installed one.
  VersionCheck check(float installedVersion);

  // The change list's lines after a check found a newer version; empty when
  // it is missing or not signed for that release (then `changesProblem()`
  // says why).
  std::vector<std::string> changes();
  const std::string& changesProblem() const { return changesProblem_; }

  // Checks that the programs' folder can be written, downloads the programs
  // and the script in the table's order, verifies them all, makes the
  // programs executable, runs the script and waits for its outcome.
  InstallOutcome install();

  // Deletes the version note, the change list and their signatures; a
  // missing file is no error.
  void removeTextFiles() const;

 private:
  void fetch(const ReleaseFile& file);
  FileCheck verify(const ReleaseFile& file) const;
  void discard(const ReleaseFile& file) const;

  UpdaterSetup setup_;
  platform::Downloader& downloader_;
  ScriptRunner runScript_;
  std::string releaseVersion_;  // the verified note's version text; empty before
  std::string changesProblem_;
};

}  // namespace obleg::updater
