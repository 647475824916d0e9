// The update procedure against a release made by scripts/publish-update,
// served over HTTP on 127.0.0.1, installed into a temporary folder. The
// script starter really runs the downloaded script, so a test that expects
// nothing to run would see the programs replaced if something did.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/process/child_process.h"
#include "support/temp_folder.h"
#include "updater/settings.h"
#include "updater/tests/release_fixture.h"
#include "updater/updater.h"
#include "updater/version_number.h"

namespace obleg::updater {
namespace {

namespace fs = std::filesystem;

const char* const kPrograms[] = {"oblegplay", "oblegstat", "aktualizator", "raportownik"};

struct StartedProgram {
  fs::path program;
  std::vector<std::string> args;
  fs::path workingFolder;
};

class UpdaterRelease : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(hasTool("minisign")) << "scripts/setup installs minisign";
    key_ = makeSigningKey(root_.path() / "keys");
    writeStandInPrograms(root_.path() / "build-0.25", "0.25");
    root_.write("changes.txt", "Nowa tabela klanów\nPoprawki w odtwarzaczu\n");
    publish("0.25", root_.path() / "build-0.25", site());
    serveFolder(server_, site());
    // The installed suite is older than any release the tests publish.
    writeStandInPrograms(base(), "0.23");
    fs::create_directories(base() / "temp_akt");
  }

  fs::path site() const { return root_.path() / "site"; }
  fs::path base() const { return root_.path() / "install"; }
  fs::path released(const std::string& name) const { return site() / kReleaseFolder / name; }

  void publish(const std::string& version, const fs::path& programs, const fs::path& out) {
    const ProgramResult result = publishRelease(version, root_.path() / "changes.txt",
                                                key_.secretKeyFile, out, programs, root_.path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
  }

  // The release's files as they are now, served again.
  void serveAgain() { serveFolder(server_, site()); }

  // Replaces one file of the release with `bytes`, validly signed for 0.25,
  // and runs a check and an install against it.
  InstallOutcome installWithReplaced(const std::string& name, const std::string& bytes) {
    std::ofstream(released(name), std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_TRUE(signFile(key_, released(name), "version:0.25 file:" + name));
    serveAgain();
    Updater updater = makeUpdater();
    EXPECT_TRUE(updater.check(currentVersion("0.24")).newer);
    const InstallOutcome outcome = updater.install();
    updater.removeTextFiles();
    return outcome;
  }

  std::string serverAddress() const { return server_.url(""); }

  Updater makeUpdater() {
    const auto key = parsePublicKey(key_.publicKeyLine);
    EXPECT_TRUE(key.has_value());
    UpdaterSetup setup{base(), serverAddress(), key.value_or(MinisignPublicKey{}), {}};
    return Updater(setup, downloader_,
                   [this](const ScriptStart& start) -> std::optional<int> {
                     started_.push_back({start.program, start.args, start.workingFolder});
                     EXPECT_TRUE(start.awaited);
                     platform::ChildOptions options;
                     options.workingFolder = start.workingFolder;
                     std::optional<platform::ChildProcess> child =
                         platform::ChildProcess::start(start.program, start.args, options);
                     if (!child) return std::nullopt;
                     return child->waitForExit();
                   });
  }

  std::string installed(const std::string& name) const { return TempFolder::read(base() / name); }

  void expectInstalledVersion(const std::string& version) const {
    for (const char* name : kPrograms) {
      EXPECT_EQ(installed(name), standInProgram(name, version)) << name;
    }
  }

  void expectTextFilesGone() const {
    EXPECT_FALSE(fs::exists(base() / "temp_akt/new_version.txt"));
    EXPECT_FALSE(fs::exists(base() / "temp_akt/zmiany.txt"));
  }

  TempFolder root_;
  TestHttpServer server_;
  platform::CurlDownloader downloader_{platform::DownloadLimits{2, 10, 1024 * 1024, 2}};
  SigningKey key_;
  std::vector<StartedProgram> started_;
};

TEST_F(UpdaterRelease, NewerVersionOffersTheChangeListAndInstallsInTableOrder) {
  Updater updater = makeUpdater();
  const VersionCheck check = updater.check(currentVersion("0.24"));
  EXPECT_TRUE(check.newer) << check.problem;
  EXPECT_EQ(check.newVersion, 0.25f);
  EXPECT_EQ(updater.changes(),
            (std::vector<std::string>{"Nowa tabela klanów", "Poprawki w odtwarzaczu"}));

  const InstallOutcome outcome = updater.install();
  ASSERT_TRUE(outcome.started) << outcome.message;
  // The script's outcome was awaited: the programs are replaced on return.
  EXPECT_TRUE(outcome.installed);
  EXPECT_EQ(outcome.message, "Zainstalowano wersję 0.25.");
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0].program, "/bin/sh");
  // Run in its folder by the process start: the script reads no folder name.
  EXPECT_EQ(started_[0].args, (std::vector<std::string>{"./wsad_aktual.sh"}));
  EXPECT_EQ(started_[0].workingFolder, base());
  expectInstalledVersion("0.25");
  // The script's account was told here, so the next start tells nothing.
  EXPECT_FALSE(fs::exists(base() / "temp_akt/wynik_aktualizacji.txt"));
  EXPECT_FALSE(updater.takeEarlierInstall().has_value());
  for (const char* name : kPrograms) {
    const fs::perms perms = fs::status(base() / name).permissions();
    EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none) << name;
  }

  const std::string folder = "/zr/raportownik/aktual/";
  std::vector<std::string> expected;
  for (const char* name : {"nwkd.txt", "nwkchange.txt", "oblegplay", "oblegstat", "aktualizator",
                           "raportownik", "wsad_aktual.sh"}) {
    expected.push_back(folder + name);
    expected.push_back(folder + name + ".minisig");
  }
  EXPECT_EQ(server_.requests(), expected);

  // Installed: no download stays behind, nor the work folder.
  updater.removeDownloads();
  EXPECT_FALSE(fs::exists(base() / "temp_akt"));
  EXPECT_FALSE(fs::exists(base() / "wsad_aktual.sh"));
}

// A programs' folder that cannot be written is found before any program is
// downloaded, and the user is told which folder it is.
TEST_F(UpdaterRelease, AnUnwritableProgramFolderIsFoundBeforeTheDownloads) {
  const auto key = parsePublicKey(key_.publicKeyLine);
  ASSERT_TRUE(key.has_value());
  // Not even root can make a file in /proc.
  UpdaterSetup setup{base(), serverAddress(), *key, "/proc"};
  Updater updater(setup, downloader_,
                  [](const ScriptStart&) -> std::optional<int> {
                    ADD_FAILURE() << "nothing may run";
                    return std::nullopt;
                  });
  ASSERT_TRUE(updater.check(currentVersion("0.24")).newer);
  const InstallOutcome outcome = updater.install();
  EXPECT_FALSE(outcome.started);
  EXPECT_FALSE(outcome.installed);
  EXPECT_EQ(outcome.message.rfind("Brak uprawnień do zapisu w /proc", 0), 0u) << outcome.message;
  for (const std::string& path : server_.requests()) {
    EXPECT_TRUE(path.find("/nwkd.txt") != std::string::npos) << path;
  }
  EXPECT_FALSE(fs::exists(base() / "temp_akt/oblegplay"));
  updater.removeTextFiles();
}

// A script that fails is reported as such: the update was not installed.
TEST_F(UpdaterRelease, AFailedScriptIsToldAsNotInstalled) {
  const auto key = parsePublicKey(key_.publicKeyLine);
  ASSERT_TRUE(key.has_value());
  Updater updater(UpdaterSetup{base(), serverAddress(), *key, {}}, downloader_,
                  [](const ScriptStart&) -> std::optional<int> {
                    return 3;
                  });
  ASSERT_TRUE(updater.check(currentVersion("0.24")).newer);
  const InstallOutcome outcome = updater.install();
  EXPECT_TRUE(outcome.started);
  EXPECT_FALSE(outcome.installed);
  EXPECT_EQ(outcome.message,
            "Aktualizacja nie została zainstalowana: skrypt wsad_aktual.sh zakończył się błędem "
            "(kod 3).");
  updater.removeTextFiles();
}

// The script's own account, when it left one, names the program that failed.
TEST_F(UpdaterRelease, AFailedScriptsAccountIsTold) {
  const auto key = parsePublicKey(key_.publicKeyLine);
  ASSERT_TRUE(key.has_value());
  Updater updater(UpdaterSetup{base(), serverAddress(), *key, {}}, downloader_,
                  [this](const ScriptStart&) -> std::optional<int> {
                    std::ofstream(base() / "temp_akt/wynik_aktualizacji.txt")
                        << "wersja=0.25\nwynik=1\nplik=oblegstat\n";
                    return 1;
                  });
  ASSERT_TRUE(updater.check(currentVersion("0.24")).newer);
  const InstallOutcome outcome = updater.install();
  EXPECT_TRUE(outcome.started);
  EXPECT_FALSE(outcome.installed);
  EXPECT_EQ(outcome.message,
            "Aktualizacja do wersji 0.25 nie została zainstalowana: nie udało się zastąpić pliku "
            "oblegstat.");
  // Told here, so not once more at the next start.
  EXPECT_FALSE(fs::exists(base() / "temp_akt/wynik_aktualizacji.txt"));
  updater.removeTextFiles();
}

const char* const kWindowsPrograms[] = {"oblegplay.exe", "oblegstat.exe", "aktualizator.exe",
                                        "raportownik.exe"};

// The Windows set of the same release: the .exe programs and the batch file
// are fetched and verified, and the batch file is left to run after the
// updater has ended, with the updater's process id, from its own folder.
class WindowsRelease : public UpdaterRelease {
 protected:
  Updater makeWindowsUpdater() {
    const auto key = parsePublicKey(key_.publicKeyLine);
    EXPECT_TRUE(key.has_value());
    UpdaterSetup setup{base(), serverAddress(), key.value_or(MinisignPublicKey{}), {}};
    setup.layout = &kWindowsRelease;
    setup.processId = 4321;
    return Updater(setup, downloader_, [this](const ScriptStart& start) -> std::optional<int> {
      starts_.push_back(start);
      return 0;
    });
  }

  void expectNothingReplaced() const {
    for (const char* name : kWindowsPrograms) {
      EXPECT_EQ(installed(name), standInWindowsProgram(name, "0.23")) << name;
    }
    expectInstalledVersion("0.23");
  }

  // The Windows programs of 0.25 in temp_akt/, as a finished download leaves them.
  void downloadWindowsPrograms() const {
    fs::create_directories(base() / "temp_akt");
    for (const char* name : kWindowsPrograms) {
      std::ofstream(base() / "temp_akt" / name, std::ios::binary)
          << standInWindowsProgram(name, "0.25");
    }
  }

  std::vector<ScriptStart> starts_;
};

TEST_F(WindowsRelease, TheBatchFileIsLeftToInstallAfterTheUpdaterEnds) {
  // An account from an earlier run must not pass for this one's.
  std::ofstream(base() / "temp_akt/wynik_aktualizacji.txt") << "wersja=0.24\nwynik=0\n";
  Updater updater = makeWindowsUpdater();
  ASSERT_TRUE(updater.check(currentVersion("0.24")).newer);
  EXPECT_EQ(updater.changes(),
            (std::vector<std::string>{"Nowa tabela klanów", "Poprawki w odtwarzaczu"}));
  const InstallOutcome outcome = updater.install();
  EXPECT_TRUE(outcome.started) << outcome.message;
  EXPECT_TRUE(outcome.pending);
  EXPECT_FALSE(outcome.installed);
  EXPECT_EQ(outcome.message,
            "Pobrano i sprawdzono wersję 0.25. Programy zostaną zastąpione zaraz po zamknięciu "
            "aktualizatora; wynik pokaże następne uruchomienie raportownika.");
  EXPECT_FALSE(fs::exists(base() / "temp_akt/wynik_aktualizacji.txt"));

  ASSERT_EQ(starts_.size(), 1u);
  const ScriptStart& start = starts_[0];
  EXPECT_EQ(start.program, "cmd.exe");
  EXPECT_EQ(start.args, (std::vector<std::string>{"/d", "/c", ".\\wsad_aktual.bat", "4321"}));
  EXPECT_EQ(start.workingFolder, base());
  EXPECT_FALSE(start.awaited);
  EXPECT_EQ(start.runningLock, base() / "temp_akt/aktualizator.lock");

  // Downloaded and verified, not yet installed: the batch file does that.
  for (const char* name : kWindowsPrograms) {
    EXPECT_EQ(TempFolder::read(base() / "temp_akt" / name), standInWindowsProgram(name, "0.25"))
        << name;
  }
  EXPECT_EQ(TempFolder::read(base() / "wsad_aktual.bat"),
            TempFolder::read(released("wsad_aktual.bat")));
  expectNothingReplaced();
  std::vector<std::string> expected;
  for (const char* name : {"nwkd.txt", "nwkchange.txt", "oblegplay.exe", "oblegstat.exe",
                           "aktualizator.exe", "raportownik.exe", "wsad_aktual.bat"}) {
    expected.push_back(std::string("/zr/raportownik/aktual/") + name);
    expected.push_back(std::string("/zr/raportownik/aktual/") + name + ".minisig");
  }
  EXPECT_EQ(server_.requests(), expected);
  updater.removeTextFiles();
}

// What the batch file left is told once, at the next start.
TEST_F(WindowsRelease, TheNextStartTellsTheBatchFilesOutcomeOnce) {
  struct Case {
    std::string account;  // what the batch file wrote
    bool installed;
    std::string message;
  };
  const Case cases[] = {
      {"wersja=0.25\r\nwynik=0\r\n", true, "Zainstalowano wersję 0.25."},
      {"wersja=0.25\r\nwynik=1\r\nplik=aktualizator.exe\r\nprzywrocono=tak\r\n", false,
       "Aktualizacja do wersji 0.25 nie została zainstalowana: nie udało się zastąpić pliku "
       "aktualizator.exe. Poprzednie programy pozostały na miejscu."},
      {"wersja=0.25\r\n", false,
       "Nie wiadomo, czy ostatnia aktualizacja została zainstalowana: jej wynik jest "
       "nieczytelny."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    std::ofstream(base() / "temp_akt/wynik_aktualizacji.txt", std::ios::binary) << c.account;
    Updater updater = makeWindowsUpdater();
    const std::optional<EarlierInstall> earlier = updater.takeEarlierInstall();
    ASSERT_TRUE(earlier.has_value());
    EXPECT_EQ(earlier->installed, c.installed);
    EXPECT_EQ(earlier->message, c.message);
    EXPECT_FALSE(updater.takeEarlierInstall().has_value());
  }
}

// The start after an install clears what it left: the downloads, the batch
// file, the work folder and each NAME.old whose NAME is in place; it keeps
// the NAME.old copies a failed restore left, and leaves everything alone
// while a batch file that told no outcome yet may still be running.
TEST_F(WindowsRelease, TheNextStartClearsWhatTheInstallLeft) {
  struct Case {
    const char* name;
    std::optional<std::string> account;  // the batch file's outcome, if it left one
    int scriptAgeMinutes;
    bool cleared;   // downloads, batch file and work folder removed
    bool oldGone;   // NAME.old removed where NAME is in place
  };
  const Case cases[] = {
      {"installed", "wersja=0.25\r\nwynik=0\r\n", 0, true, true},
      {"restore failed", "wersja=0.25\r\nwynik=1\r\nplik=oblegstat.exe\r\nprzywrocono=nie\r\n",
       0, true, false},
      {"may still be running", std::nullopt, 0, false, false},
      {"long ended without an outcome", std::nullopt, 30, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    downloadWindowsPrograms();
    std::ofstream(base() / "temp_akt/oblegstat.exe.minisig") << "podpis";
    std::ofstream(base() / "wsad_aktual.bat") << "@echo off\r\n";
    fs::last_write_time(base() / "wsad_aktual.bat",
                        fs::file_time_type::clock::now() - std::chrono::minutes(c.scriptAgeMinutes));
    for (const char* name : kWindowsPrograms) {
      std::ofstream(base() / (std::string(name) + ".old")) << "old";
    }
    // This program's install failed half-way: its NAME.old is all there is.
    fs::rename(base() / "raportownik.exe", base() / "raportownik.exe.moved");
    if (c.account) std::ofstream(base() / "temp_akt/wynik_aktualizacji.txt") << *c.account;

    const std::optional<EarlierInstall> earlier = makeWindowsUpdater().finishEarlierInstall();
    EXPECT_EQ(earlier.has_value(), c.account.has_value());
    EXPECT_EQ(fs::exists(base() / "temp_akt"), !c.cleared);
    EXPECT_EQ(fs::exists(base() / "wsad_aktual.bat"), !c.cleared);
    for (const char* name : {"oblegplay.exe", "oblegstat.exe", "aktualizator.exe"}) {
      EXPECT_EQ(fs::exists(base() / (std::string(name) + ".old")), !c.oldGone) << name;
    }
    EXPECT_TRUE(fs::exists(base() / "raportownik.exe.old"));
    fs::rename(base() / "raportownik.exe.moved", base() / "raportownik.exe");
    fs::remove(base() / "raportownik.exe.old");
    fs::remove_all(base() / "temp_akt");
  }
  // A file of the user's in the work folder stays, and so does the folder.
  std::ofstream(base() / "wsad_aktual.bat") << "@echo off\r\n";
  fs::last_write_time(base() / "wsad_aktual.bat",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  downloadWindowsPrograms();
  std::ofstream(base() / "temp_akt/notatki.txt") << "moje";
  makeWindowsUpdater().finishEarlierInstall();
  EXPECT_EQ(TempFolder::read(base() / "temp_akt/notatki.txt"), "moje");
  EXPECT_FALSE(fs::exists(base() / "temp_akt/oblegstat.exe"));
  EXPECT_FALSE(fs::exists(base() / "wsad_aktual.bat"));
  expectNothingReplaced();
}

// A forged Windows file stops the update as a forged Linux one does; a Linux
// program served under a Windows program's name is refused by its name.
TEST_F(WindowsRelease, AForgedFileRunsNothing) {
  struct Forgery {
    const char* blamed;
    std::function<void()> apply;
  };
  const std::string published = TempFolder::read(released("oblegstat.exe"));
  const std::string publishedSignature = TempFolder::read(released("oblegstat.exe.minisig"));
  const std::string publishedBatch = TempFolder::read(released("wsad_aktual.bat"));
  const Forgery forgeries[] = {
      {"oblegstat.exe",
       [&] {
         std::string bytes = published;
         bytes[1] ^= 0x01;
         std::ofstream(released("oblegstat.exe"), std::ios::binary) << bytes;
       }},
      {"wsad_aktual.bat",
       [&] {
         std::ofstream(released("wsad_aktual.bat"), std::ios::binary)
             << publishedBatch << "del /q *.exe\r\n";
       }},
      {"oblegstat.exe",
       [&] {
         fs::copy_file(released("oblegstat"), released("oblegstat.exe"),
                       fs::copy_options::overwrite_existing);
         fs::copy_file(released("oblegstat.minisig"), released("oblegstat.exe.minisig"),
                       fs::copy_options::overwrite_existing);
       }},
  };
  for (const Forgery& forgery : forgeries) {
    SCOPED_TRACE(forgery.blamed);
    std::ofstream(released("oblegstat.exe"), std::ios::binary) << published;
    std::ofstream(released("oblegstat.exe.minisig"), std::ios::binary) << publishedSignature;
    std::ofstream(released("wsad_aktual.bat"), std::ios::binary) << publishedBatch;
    forgery.apply();
    serveAgain();
    Updater updater = makeWindowsUpdater();
    ASSERT_TRUE(updater.check(currentVersion("0.24")).newer);
    const InstallOutcome outcome = updater.install();
    EXPECT_FALSE(outcome.started);
    EXPECT_FALSE(outcome.pending);
    EXPECT_NE(outcome.message.find(std::string("plik ") + forgery.blamed + " "),
              std::string::npos)
        << outcome.message;
    EXPECT_FALSE(fs::exists(base() / "wsad_aktual.bat"));
    updater.removeTextFiles();
  }
  EXPECT_TRUE(starts_.empty());
  expectNothingReplaced();
}

struct VersionCase {
  std::string name;
  std::string installedArgument;
  std::optional<std::string> note;  // signed in place of the published note
  bool newer;
};

TEST_F(UpdaterRelease, OffersOnlyANumericallyNewerVersion) {
  const VersionCase cases[] = {
      {"equal", "0.24", "0.24\n", false},
      {"equal with a trailing zero", "0.240", "0.24\n", false},
      {"older", "0.3", std::nullopt, false},
      {"newer by number, older by text", "0.24", "0.3\n", true},
      {"not a number", "0.24", "nowa wersja\n", false},
      {"empty first line", "0.24", "\n0.25\n", false},
      {"further lines ignored", "0.24", "0.26 beta\r\n0.1\r\n", true},
  };
  const std::string published = TempFolder::read(released("nwkd.txt"));
  for (const VersionCase& c : cases) {
    const std::string note = c.note.value_or(published);
    std::ofstream(released("nwkd.txt"), std::ios::binary) << note;
    ASSERT_TRUE(
        signFile(key_, released("nwkd.txt"),
                 "version:" + std::string(leadingNumber(firstLine(note))) + " file:nwkd.txt"));
    serveAgain();
    Updater updater = makeUpdater();
    const VersionCheck check = updater.check(currentVersion(c.installedArgument));
    EXPECT_EQ(check.newer, c.newer) << c.name;
    EXPECT_TRUE(check.problem.empty()) << c.name << ": " << check.problem;
    updater.removeTextFiles();
    expectTextFilesGone();
  }
  EXPECT_TRUE(started_.empty());
}

TEST_F(UpdaterRelease, WithoutAParameterTheInstalledVersionIsOne) {
  for (const auto& [version, newer] : {std::pair{"0.9", false}, std::pair{"1.1", true}}) {
    writeStandInPrograms(root_.path() / "build", version);
    fs::remove_all(site());
    publish(version, root_.path() / "build", site());
    serveAgain();
    Updater updater = makeUpdater();
    EXPECT_EQ(updater.check(currentVersion("")).newer, newer) << version;
    updater.removeTextFiles();
  }
}

TEST_F(UpdaterRelease, AVersionNoteThatFailsItsCheckOffersNothing) {
  // Raised by hand, or signed for another release: both are refused.
  std::ofstream(released("nwkd.txt"), std::ios::binary) << "9.0\n";
  serveAgain();
  Updater raised = makeUpdater();
  VersionCheck check = raised.check(currentVersion("0.24"));
  EXPECT_FALSE(check.newer);
  EXPECT_EQ(check.newVersion, 0.0f);
  EXPECT_NE(check.problem.find("nwkd.txt"), std::string::npos) << check.problem;

  ASSERT_TRUE(signFile(key_, released("nwkd.txt"), "version:0.25 file:nwkd.txt"));
  serveAgain();
  Updater replayed = makeUpdater();
  check = replayed.check(currentVersion("0.24"));
  EXPECT_FALSE(check.newer);
  EXPECT_NE(check.problem.find("innej wersji"), std::string::npos) << check.problem;
  EXPECT_EQ(replayed.install().started, false);
  EXPECT_TRUE(started_.empty());
  replayed.removeTextFiles();
  expectTextFilesGone();
}

TEST_F(UpdaterRelease, AMissingWorkFolderOffersNothing) {
  fs::remove_all(base() / "temp_akt");
  Updater updater = makeUpdater();
  EXPECT_FALSE(updater.check(currentVersion("0.24")).newer);
  EXPECT_FALSE(fs::exists(base() / "temp_akt"));
  updater.removeTextFiles();
}

TEST_F(UpdaterRelease, AServerThatIsDownOffersNothing) {
  int closedPort = 0;
  {
    TestHttpServer gone;
    closedPort = gone.port();
  }
  const auto key = parsePublicKey(key_.publicKeyLine);
  ASSERT_TRUE(key.has_value());
  UpdaterSetup setup{base(), "http://127.0.0.1:" + std::to_string(closedPort), *key, {}};
  Updater updater(setup, downloader_,
                  [](const ScriptStart&) -> std::optional<int> {
                    ADD_FAILURE() << "nothing may start";
                    return std::nullopt;
                  });
  const VersionCheck check = updater.check(currentVersion("0.24"));
  EXPECT_FALSE(check.newer);
  EXPECT_EQ(check.newVersion, 0.0f);
  // The reason is the download's own.
  EXPECT_EQ(check.problem, "nie udało się pobrać informacji o wersji z http://127.0.0.1:" +
                               std::to_string(closedPort) +
                               " (brak połączenia albo serwer nie odpowiada)");
  updater.removeTextFiles();
  expectTextFilesGone();
}

TEST_F(UpdaterRelease, AChangeListThatFailsItsCheckIsNotShown) {
  std::ofstream(released("nwkchange.txt"), std::ios::binary) << "Wpisz hasło na stronie X\n";
  serveAgain();
  Updater updater = makeUpdater();
  ASSERT_TRUE(updater.check(currentVersion("0.24")).newer);
  EXPECT_TRUE(updater.changes().empty());
  EXPECT_NE(updater.changesProblem().find("nwkchange.txt"), std::string::npos);
}

// The installed programs say which version is installed: a finished update
// is not offered again (the launcher that started the updater may be older),
// a release older than the oldest installed program is never installed, and
// the launcher's own version still counts.
TEST_F(UpdaterRelease, WhatTheInstalledProgramsReportIsNeitherOfferedAgainNorTakenBack) {
  struct Case {
    const char* installedPrograms;
    const char* argument;
    bool newer;
  };
  const Case cases[] = {
      {"0.25", "0.24", false}, {"0.26", "0.24", false}, {"0.24", "0.24", true},
      {"0.23", "0.25", false}, {"0.23", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.installedPrograms) + " / " + c.argument);
    writeStandInPrograms(base(), c.installedPrograms);
    Updater updater = makeUpdater();
    EXPECT_EQ(updater.check(currentVersion(c.argument)).newer, c.newer);
    if (!c.newer) {
      const InstallOutcome outcome = updater.install();
      EXPECT_FALSE(outcome.started);
      EXPECT_EQ(outcome.message, "Brak nowszej wersji do zainstalowania.");
    }
    updater.removeTextFiles();
  }
  // One program left older than the rest: the suite is as old as that one.
  writeStandInPrograms(base(), "0.25");
  std::ofstream(base() / "oblegplay", std::ios::binary) << standInProgram("oblegplay", "0.24");
  Updater updater = makeUpdater();
  EXPECT_TRUE(updater.check(currentVersion("0.24")).newer);
  updater.removeTextFiles();
  EXPECT_TRUE(started_.empty());
}

// A release signed as 0.25 whose program reports another version (or none)
// is refused before anything runs: it would be offered again at every start.
TEST_F(UpdaterRelease, ProgramsOfAnotherVersionThanTheReleaseAreNotInstalled) {
  struct Case {
    std::string program;
    std::string message;
  };
  const Case cases[] = {
      {standInProgram("oblegstat", "0.24"),
       "Aktualizacja przerwana: plik oblegstat jest w wersji 0.24, a nie 0.25. Niczego nie "
       "zastąpiono ani nie uruchomiono."},
      {"#!/bin/sh\necho 'oblegstat 0.25'\n",
       "Aktualizacja przerwana: plik oblegstat nie podaje swojej wersji. Niczego nie zastąpiono "
       "ani nie uruchomiono."},
  };
  for (const Case& c : cases) {
    const InstallOutcome outcome = installWithReplaced("oblegstat", c.program);
    EXPECT_FALSE(outcome.started);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_FALSE(fs::exists(base() / "wsad_aktual.sh"));
  }
  EXPECT_TRUE(started_.empty());
  expectInstalledVersion("0.23");
}

// A signed script that says it installed everything without doing it: the
// updater tells success only for programs that are really in place.
TEST_F(UpdaterRelease, AScriptThatClaimsSuccessWithoutInstallingIsNotBelieved) {
  const InstallOutcome outcome = installWithReplaced(
      "wsad_aktual.sh",
      "#!/bin/sh\nprintf 'wersja=0.25\\nwynik=0\\n' > temp_akt/wynik_aktualizacji.txt\n");
  EXPECT_TRUE(outcome.started);
  EXPECT_FALSE(outcome.installed);
  EXPECT_EQ(outcome.message, "Aktualizacja do wersji 0.25 nie została zainstalowana: plik "
                             "oblegplay w " + base().string() + " nie jest nowym programem.");
  expectInstalledVersion("0.23");
}

// An install folder whose name ends in a newline, beside one without it that
// holds unverified programs in its own temp_akt/: only the verified release
// is installed, and only into the updater's own folder, whether the script
// is started as this updater starts it (./wsad_aktual.sh in its folder) or
// by its full name from elsewhere (as an updater of an earlier release did).
TEST_F(UpdaterRelease, AFolderNameEndingInANewlineIsNotItsNeighbour) {
  const fs::path own = root_.path() / "inst\n";
  const fs::path neighbour = root_.path() / "inst";
  writeStandInPrograms(neighbour / "temp_akt", "6.66");
  writeStandInPrograms(neighbour, "0.22");
  const auto key = parsePublicKey(key_.publicKeyLine);
  ASSERT_TRUE(key.has_value());
  for (const bool byFullName : {false, true}) {
    SCOPED_TRACE(byFullName ? "by its full name" : "in its folder");
    writeStandInPrograms(own, "0.23");
    fs::create_directories(own / "temp_akt");
    Updater updater(UpdaterSetup{own, serverAddress(), *key, {}}, downloader_,
                    [&](const ScriptStart& start) -> std::optional<int> {
                      platform::ChildOptions options;
                      std::vector<std::string> args = start.args;
                      if (byFullName) {
                        args = {(own / "wsad_aktual.sh").string()};
                        options.workingFolder = root_.path();
                      } else {
                        options.workingFolder = start.workingFolder;
                      }
                      std::optional<platform::ChildProcess> child =
                          platform::ChildProcess::start(start.program, args, options);
                      if (!child) return std::nullopt;
                      return child->waitForExit();
                    });
    ASSERT_TRUE(updater.check(currentVersion("0.24")).newer);
    const InstallOutcome outcome = updater.install();
    EXPECT_TRUE(outcome.installed) << outcome.message;
    for (const char* name : kPrograms) {
      EXPECT_EQ(TempFolder::read(own / name), standInProgram(name, "0.25")) << name;
      EXPECT_EQ(TempFolder::read(neighbour / name), standInProgram(name, "0.22")) << name;
    }
    EXPECT_FALSE(fs::exists(neighbour / "temp_akt/wynik_aktualizacji.txt"));
    updater.removeDownloads();
    EXPECT_FALSE(fs::exists(own / "temp_akt"));
  }
}

// Ways a download can be forged; none of them may run or replace anything.
enum class Forgery {
  tamperedProgram,
  tamperedScript,
  missingSignature,
  otherKey,
  tamperedTrustedComment,
  oldReleaseProgram,
  swappedFile,
};

class ForgedRelease : public UpdaterRelease, public ::testing::WithParamInterface<Forgery> {
 protected:
  // A release of 0.24, signed with the same key, for replays.
  fs::path oldRelease(const std::string& name) {
    const fs::path old = root_.path() / "old-site";
    if (!fs::exists(old)) {
      writeStandInPrograms(root_.path() / "build-0.24", "0.24");
      publish("0.24", root_.path() / "build-0.24", old);
    }
    return old / kReleaseFolder / name;
  }

  void copyOver(const fs::path& from, const fs::path& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    fs::copy_file(from.string() + ".minisig", to.string() + ".minisig",
                  fs::copy_options::overwrite_existing);
  }

  // Applies the forgery; returns the name of the file the updater must blame.
  std::string forge(Forgery forgery) {
    switch (forgery) {
      case Forgery::tamperedProgram:
        std::ofstream(released("oblegstat"), std::ios::app) << "rm -rf \"$HOME\"\n";
        return "oblegstat";
      case Forgery::tamperedScript:
        std::ofstream(released("wsad_aktual.sh"), std::ios::binary)
            << "#!/bin/sh\ntouch \"$(dirname \"$0\")/marker\"\n"
            << "for p in oblegplay oblegstat aktualizator raportownik; do\n"
            << "  cp -f \"temp_akt/$p\" \"$(dirname \"$0\")/$p\"; done\n";
        return "wsad_aktual.sh";
      case Forgery::missingSignature:
        fs::remove(released("oblegplay.minisig"));
        server_.answer("/zr/raportownik/aktual/oblegplay.minisig", {404, "", "", {}});
        return "oblegplay";
      case Forgery::otherKey: {
        const SigningKey other = makeSigningKey(root_.path() / "other-key");
        EXPECT_TRUE(signFile(other, released("aktualizator"), "version:0.25 file:aktualizator"));
        return "aktualizator";
      }
      case Forgery::tamperedTrustedComment: {
        // An old signed program whose comment is edited to the new version.
        copyOver(oldRelease("raportownik"), released("raportownik"));
        std::string signature = TempFolder::read(released("raportownik.minisig"));
        signature.replace(signature.find("version:0.24"), 12, "version:0.25");
        std::ofstream(released("raportownik.minisig"), std::ios::binary) << signature;
        return "raportownik";
      }
      case Forgery::oldReleaseProgram:
        copyOver(oldRelease("oblegstat"), released("oblegstat"));
        return "oblegstat";
      case Forgery::swappedFile:
        copyOver(released("oblegstat"), released("oblegplay"));
        return "oblegplay";
    }
    return {};
  }
};

TEST_P(ForgedRelease, NothingRunsAndNothingIsReplaced) {
  const std::string blamed = forge(GetParam());
  serveAgain();
  Updater updater = makeUpdater();
  ASSERT_TRUE(updater.check(currentVersion("0.24")).newer);
  const InstallOutcome outcome = updater.install();
  EXPECT_FALSE(outcome.started);
  EXPECT_NE(outcome.message.find("plik " + blamed + " "), std::string::npos) << outcome.message;
  EXPECT_TRUE(started_.empty());
  expectInstalledVersion("0.23");
  EXPECT_FALSE(fs::exists(base() / "marker"));
  EXPECT_FALSE(fs::exists(base() / "wsad_aktual.sh"));
  updater.removeTextFiles();
  expectTextFilesGone();
}

std::string forgeryName(const ::testing::TestParamInfo<Forgery>& param) {
  const char* const names[] = {"TamperedProgram", "TamperedScript",         "MissingSignature",
                               "OtherKey",        "TamperedTrustedComment", "OldReleaseProgram",
                               "SwappedFile"};
  return names[static_cast<int>(param.param)];
}

INSTANTIATE_TEST_SUITE_P(Forgeries, ForgedRelease,
                         ::testing::Values(Forgery::tamperedProgram, Forgery::tamperedScript,
                                           Forgery::missingSignature, Forgery::otherKey,
                                           Forgery::tamperedTrustedComment,
                                           Forgery::oldReleaseProgram, Forgery::swappedFile),
                         forgeryName);

}  // namespace
}  // namespace obleg::updater
