// The aktualizator program as the launcher starts it: settings from the file
// beside it and the environment, a release on a loopback server, and under a
// virtual X server its window, driven by xdotool.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"
#include "updater/tests/release_fixture.h"
#include "support/virtual_display.h"

namespace obleg::updater {

namespace {

namespace fs = std::filesystem;

const fs::path kBuiltProgram = fs::path(OBLEG_BIN_DIR) / "aktualizator";
const char* const kPrograms[] = {"oblegplay", "oblegstat", "aktualizator", "raportownik"};

class AktualizatorProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(hasTool("minisign")) << "scripts/setup installs minisign";
    key_ = makeSigningKey(root_.path() / "keys");
    writeStandInPrograms(root_.path() / "build", "0.25");
    root_.write("changes.txt", "Nowa tabela klanów\nPoprawki w odtwarzaczu\n");
    const ProgramResult published =
        publishRelease("0.25", root_.path() / "changes.txt", key_.secretKeyFile,
                       root_.path() / "site", root_.path() / "build", root_.path());
    ASSERT_EQ(published.exitCode, 0) << published.output;
    serveFolder(server_, root_.path() / "site");
    writeStandInPrograms(base(), "0.24");
    // The real updater lies among the programs it updates, and is started
    // from another folder, as a desktop menu starts it from the home folder.
    fs::copy_file(kBuiltProgram, program(), fs::copy_options::overwrite_existing);
    fs::create_directories(elsewhere());
    // Left from an earlier run: deleted in every outcome.
    root_.write("install/temp_akt/new_version.txt", "0.1\n");
    root_.write("install/temp_akt/zmiany.txt", "stare\n");
  }

  fs::path base() const { return root_.path() / "install"; }
  fs::path program() const { return base() / "aktualizator"; }
  fs::path elsewhere() const { return root_.path() / "home"; }

  // The stand-ins of the older release are still installed, beside the updater itself.
  void expectOldProgramsKept() const {
    for (const char* name : kPrograms) {
      if (std::string(name) == "aktualizator") {
        EXPECT_EQ(TempFolder::read(program()), TempFolder::read(kBuiltProgram));
      } else {
        EXPECT_EQ(TempFolder::read(base() / name), standInProgram(name, "0.24")) << name;
      }
    }
    EXPECT_FALSE(fs::exists(elsewhere() / "temp_akt"));
  }

  std::vector<std::string> environment(const std::string& publicKey) const {
    return {"AKTUALIZATOR_SERVER=" + server_.url(""), "AKTUALIZATOR_PUBLIC_KEY=" + publicKey};
  }

  ProgramResult run(const std::vector<std::string>& args, const std::string& publicKey) {
    return runProgram(program(), args, elsewhere(), root_.path(), "", environment(publicKey));
  }

  void expectTextFilesGone() const {
    EXPECT_FALSE(fs::exists(base() / "temp_akt/new_version.txt"));
    EXPECT_FALSE(fs::exists(base() / "temp_akt/zmiany.txt"));
  }

  TempFolder root_;
  TestHttpServer server_;
  SigningKey key_;
};

TEST_F(AktualizatorProgram, AnswersVersionAndHelpAndRefusesUnknownOptions) {
  ProgramResult result = run({"--version"}, key_.publicKeyLine);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "aktualizator 0.24\n");
  result = run({"--help"}, key_.publicKeyLine);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.output.find("AKTUALIZATOR_PUBLIC_KEY"), std::string::npos);
  // The help keeps its Polish letters.
  EXPECT_NE(result.output.find("Użycie: aktualizator [WERSJA]"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("pokazuje listę zmian"), std::string::npos) << result.output;
  result = run({"--szybko"}, key_.publicKeyLine);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(AktualizatorProgram, ShipsItsSettingsFileAndWithoutAKeyOffersNothing) {
  EXPECT_NE(TempFolder::read(fs::path(OBLEG_BIN_DIR) / "aktualizator.ini").find("public_key="),
            std::string::npos);
  for (const std::string key : {"", "RWQnieklucz"}) {
    const ProgramResult result = run({"0.24"}, key);
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("klucz"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("aktualizacje są wyłączone"), std::string::npos);
  }
  EXPECT_TRUE(server_.requests().empty());
  // With updates off the work folder is not made, and what an earlier run
  // left in it is cleared.
  EXPECT_FALSE(fs::exists(base() / "temp_akt"));
}

// Without a display a window cannot open: the program says so only when it
// had one to show, that is when the release is newer.
TEST_F(AktualizatorProgram, OpensItsWindowOnlyForANewerVersion) {
  ProgramResult result = run({"0.25"}, key_.publicKeyLine);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(result.output, "");
  expectTextFilesGone();

  result = run({"0.24"}, key_.publicKeyLine);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_EQ(result.output, "Bład krytyczny!\n");
  expectTextFilesGone();
  expectOldProgramsKept();
}

// Installed by root (as a package or an administrator installs it) and started
// by a user from the home folder: the install folder cannot be written, so the
// check runs with a work folder among the user's data, and nothing is written
// to the current folder or the install folder.
TEST_F(AktualizatorProgram, AsAnotherUserARootOwnedInstallIsCheckedFromTheUsersDataFolder) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to run the updater as another user";
  ASSERT_TRUE(hasTool("setpriv"));
  constexpr int kUser = 65534;
  ASSERT_EQ(::chown(elsewhere().c_str(), kUser, kUser), 0);
  const fs::path data = elsewhere() / ".local/share/raportownik";
  const auto asUser = [&](const std::string& version) {
    std::vector<std::string> settings = environment(key_.publicKeyLine);
    settings.push_back("HOME=" + elsewhere().string());
    settings.push_back("XDG_DATA_HOME=");
    std::vector<std::string> args{"--reuid=" + std::to_string(kUser),
                                  "--regid=" + std::to_string(kUser), "--clear-groups", "env"};
    args.insert(args.end(), settings.begin(), settings.end());
    args.push_back(program().string());
    args.push_back(version);
    return runProgram("/usr/bin/setpriv", args, elsewhere(), root_.path());
  };

  ProgramResult result = asUser("0.25");
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(result.output, "");
  const std::string note = "/" + (kReleaseFolder / "nwkd.txt").generic_string();
  EXPECT_NE(std::find(server_.requests().begin(), server_.requests().end(), note),
            server_.requests().end());
  // The work folder served the check and is gone again.
  EXPECT_TRUE(fs::is_directory(data));
  EXPECT_FALSE(fs::exists(data / "temp_akt"));

  // A newer release: the change list is fetched too; without a display the
  // window cannot open, which is said.
  result = asUser("0.24");
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find("Bład krytyczny!"), std::string::npos) << result.output;
  const std::string changes = "/" + (kReleaseFolder / "nwkchange.txt").generic_string();
  EXPECT_NE(std::find(server_.requests().begin(), server_.requests().end(), changes),
            server_.requests().end());
  EXPECT_FALSE(fs::exists(data / "temp_akt/zmiany.txt"));
  // Nothing landed beside the root-owned programs or in the current folder.
  EXPECT_FALSE(fs::exists(elsewhere() / "temp_akt"));
  EXPECT_FALSE(fs::exists(base() / "wsad_aktual.sh"));
  for (const char* name : {"oblegplay", "oblegstat", "raportownik"}) {
    EXPECT_EQ(TempFolder::read(base() / name), standInProgram(name, "0.24")) << name;
  }
}

class AktualizatorWindow : public AktualizatorProgram {
 protected:
  void SetUp() override {
    AktualizatorProgram::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(hasTool("Xvfb") && hasTool("xdotool") && hasTool("import"))
        << "Xvfb, xdotool and ImageMagick are needed (scripts/setup installs them)";
    fs::create_directories(screens());
  }

  fs::path screens() const { return fs::path(OBLEG_BIN_DIR).parent_path() / "screenshots"; }
  std::string output() const { return TempFolder::read(root_.path() / "out.txt"); }

  // Starts the updater as the launcher does, in the background; returns the id of
  // its window once it is visible (empty when it did not show).
  std::string startAndFindWindow(const VirtualDisplay& display) {
    // The sanitizer build's leak check is told about the font library's caches.
    const fs::path leaks = fs::path(OBLEG_SOURCE_DIR) / "tests/support/desktop_leaks.supp";
    std::string command =
        "cd " + shellQuoted(elsewhere().string()) + " && env DISPLAY=" + display.name() +
        " LSAN_OPTIONS=" + shellQuoted("suppressions=" + leaks.string() + ":print_suppressions=0");
    for (const std::string& setting : environment(key_.publicKeyLine)) {
      command += " " + shellQuoted(setting);
    }
    command += " " + shellQuoted(program().string()) + " 0.24 > ../out.txt 2>&1;" +
               " echo $? > ../code.tmp; mv ../code.tmp ../code.txt";
    runShell("(" + command + ") > /dev/null 2>&1 &");
    const std::optional<std::string> window =
        display.xdotool("search --sync --onlyvisible --name '^Aktualizator$'");
    if (!window) return {};
    return window->substr(0, window->find('\n'));
  }

  std::optional<std::string> awaitExit() const {
    return awaitFileLine(root_.path() / "code.txt", std::chrono::seconds(60));
  }

  // Clicks "Aktualizuj", waits for the message box (a second window of the same
  // title), takes a screenshot of it and confirms it with Return.
  bool clickAktualizujAndConfirm(const VirtualDisplay& display, const std::string& mainWindow,
                                 const std::string& screenshotName) {
    if (!display.xdotool("mousemove --window " + mainWindow + " 290 457 click 1")) return false;
    return confirmMessageBox(display, mainWindow, screenshotName);
  }

  // Waits for a message box (a second window of the same title), takes a
  // screenshot of it and confirms it with Return.
  bool confirmMessageBox(const VirtualDisplay& display, const std::string& mainWindow,
                         const std::string& screenshotName, const std::string& key = "Return") {
    std::string messageBox;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (messageBox.empty() && std::chrono::steady_clock::now() < deadline) {
      const std::string found =
          display.xdotool("search --onlyvisible --name '^Aktualizator$'").value_or("");
      for (size_t start = 0; start < found.size();) {
        const size_t end = found.find('\n', start);
        const std::string id = found.substr(start, end - start);
        // A box confirmed just before may not have gone yet.
        if (!id.empty() && id != mainWindow && id != confirmedBox_) messageBox = id;
        start = end == std::string::npos ? found.size() : end + 1;
      }
    }
    if (messageBox.empty()) return false;
    // Drawn once it answers to a geometry query; the screenshot is for people.
    display.xdotool("getwindowgeometry --sync " + messageBox);
    EXPECT_TRUE(display.screenshot(screens() / screenshotName));
    confirmedBox_ = messageBox;
    return display.xdotool("windowfocus --sync " + messageBox + " key " + key).has_value();
  }

  std::string confirmedBox_;
};

TEST_F(AktualizatorWindow, ShowsTheChangesAndAktualizujInstallsTheRelease) {
  VirtualDisplay display(root_.path());
  ASSERT_FALSE(display.name().empty()) << TempFolder::read(root_.path() / "xvfb.log");
  const std::string mainWindow = startAndFindWindow(display);
  ASSERT_FALSE(mainWindow.empty()) << output();
  const std::optional<std::string> geometry = display.xdotool("getwindowgeometry " + mainWindow);
  ASSERT_TRUE(geometry.has_value());
  EXPECT_NE(geometry->find("Geometry: 600x480"), std::string::npos) << *geometry;
  EXPECT_TRUE(display.screenshot(screens() / "aktualizator_changes.png"));

  ASSERT_TRUE(clickAktualizujAndConfirm(display, mainWindow, "aktualizator_message.png"))
      << output();
  // The outcome of the install is told in a second box.
  ASSERT_TRUE(confirmMessageBox(display, mainWindow, "aktualizator_installed.png")) << output();

  const std::optional<std::string> code = awaitExit();
  ASSERT_TRUE(code.has_value()) << "still running: " << output();
  EXPECT_EQ(*code, "0") << output();
  // The updater waited for the script: the programs are replaced by its end.
  for (const char* name : kPrograms) {
    EXPECT_EQ(TempFolder::read(base() / name), standInProgram(name, "0.25")) << name;
  }
  EXPECT_NE(output().find("aktualizator: Zainstalowano wersję 0.25."), std::string::npos)
      << output();
  // Installed: neither the downloads nor the script stay behind.
  EXPECT_FALSE(fs::exists(base() / "temp_akt"));
  EXPECT_FALSE(fs::exists(base() / "wsad_aktual.sh"));
}

// A release with one changed byte is refused with its reason, and the run
// ends with a failure code; nothing was replaced and nothing stays behind.
TEST_F(AktualizatorWindow, ARefusedReleaseEndsWithAFailureCode) {
  std::ofstream(root_.path() / "site" / kReleaseFolder / "oblegstat", std::ios::app) << "#\n";
  serveFolder(server_, root_.path() / "site");
  VirtualDisplay display(root_.path());
  ASSERT_FALSE(display.name().empty()) << TempFolder::read(root_.path() / "xvfb.log");
  const std::string mainWindow = startAndFindWindow(display);
  ASSERT_FALSE(mainWindow.empty()) << output();
  ASSERT_TRUE(clickAktualizujAndConfirm(display, mainWindow, "aktualizator_confirm.png"))
      << output();
  ASSERT_TRUE(confirmMessageBox(display, mainWindow, "aktualizator_refused.png")) << output();
  const std::optional<std::string> code = awaitExit();
  ASSERT_TRUE(code.has_value()) << "still running: " << output();
  EXPECT_EQ(*code, "1") << output();
  EXPECT_NE(output().find("plik oblegstat nie zgadza się z podpisem"), std::string::npos)
      << output();
  expectOldProgramsKept();
  EXPECT_FALSE(fs::exists(base() / "temp_akt"));
  EXPECT_FALSE(fs::exists(base() / "wsad_aktual.sh"));
}

// The outcome of an earlier install is told first, in a box of its own; once
// that box is closed the version check runs, and a newer release is offered.
TEST_F(AktualizatorWindow, TheCheckRunsAfterTheEarlierOutcomesBox) {
  root_.write("install/temp_akt/wynik_aktualizacji.txt", "wersja=0.24\nwynik=0\n");
  VirtualDisplay display(root_.path());
  ASSERT_FALSE(display.name().empty()) << TempFolder::read(root_.path() / "xvfb.log");
  const std::string box = startAndFindWindow(display);
  ASSERT_FALSE(box.empty()) << output();
  display.xdotool("getwindowgeometry --sync " + box);
  EXPECT_TRUE(display.screenshot(screens() / "aktualizator_earlier_outcome.png"));
  EXPECT_TRUE(server_.requests().empty()) << "checked before the box was closed";
  ASSERT_TRUE(display.xdotool("windowfocus --sync " + box + " key Return"));
  // The update window of the newer release follows.
  std::string mainWindow;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (mainWindow.empty() && std::chrono::steady_clock::now() < deadline) {
    const std::string found =
        display.xdotool("search --onlyvisible --name '^Aktualizator$'").value_or("");
    const std::string id = found.substr(0, found.find('\n'));
    if (!id.empty() && id != box) mainWindow = id;
  }
  ASSERT_FALSE(mainWindow.empty()) << output();
  const std::string note = "/" + (kReleaseFolder / "nwkd.txt").generic_string();
  EXPECT_NE(std::find(server_.requests().begin(), server_.requests().end(), note),
            server_.requests().end());
  ASSERT_TRUE(display.xdotool("windowfocus --sync " + mainWindow + " key Escape")) << output();
  const std::optional<std::string> code = awaitExit();
  ASSERT_TRUE(code.has_value()) << "still running: " << output();
  EXPECT_EQ(*code, "0") << output();
  EXPECT_NE(output().find("aktualizator: Zainstalowano wersję 0.24."), std::string::npos)
      << output();
  EXPECT_EQ(output().find("nie udało się pobrać"), std::string::npos) << output();
  EXPECT_FALSE(fs::exists(base() / "temp_akt"));
}

TEST_F(AktualizatorWindow, ClosingTheWindowDownloadsNothingMoreAndRunsNothing) {
  VirtualDisplay display(root_.path());
  ASSERT_FALSE(display.name().empty()) << TempFolder::read(root_.path() / "xvfb.log");
  const std::string mainWindow = startAndFindWindow(display);
  ASSERT_FALSE(mainWindow.empty()) << output();
  // Escape is the keyboard's way to close an FLTK window.
  ASSERT_TRUE(display.xdotool("windowfocus --sync " + mainWindow + " key Escape"));
  const std::optional<std::string> code = awaitExit();
  ASSERT_TRUE(code.has_value()) << "still running: " << output();
  EXPECT_EQ(*code, "0") << output();
  for (const std::string& path : server_.requests()) {
    EXPECT_TRUE(path.ends_with("nwkd.txt") || path.ends_with("nwkd.txt.minisig") ||
                path.ends_with("nwkchange.txt") || path.ends_with("nwkchange.txt.minisig"))
        << path;
  }
  EXPECT_EQ(server_.requests().size(), 4u);
  EXPECT_FALSE(fs::exists(base() / "wsad_aktual.sh"));
  expectOldProgramsKept();
  expectTextFilesGone();
}

// "Anuluj" in the confirmation box leaves the window as it was: nothing is
// downloaded, and the window can still be closed.
TEST_F(AktualizatorWindow, AnulujInTheConfirmationDownloadsNothing) {
  VirtualDisplay display(root_.path());
  ASSERT_FALSE(display.name().empty()) << TempFolder::read(root_.path() / "xvfb.log");
  const std::string mainWindow = startAndFindWindow(display);
  ASSERT_FALSE(mainWindow.empty()) << output();
  ASSERT_TRUE(display.xdotool("mousemove --window " + mainWindow + " 290 457 click 1"));
  // Escape is the box's "Anuluj".
  ASSERT_TRUE(confirmMessageBox(display, mainWindow, "aktualizator_anuluj.png", "Escape"));
  EXPECT_FALSE(awaitFileLine(root_.path() / "code.txt", std::chrono::seconds(1)).has_value())
      << "the updater ended: " << output();
  ASSERT_TRUE(display.xdotool("windowfocus --sync " + mainWindow + " key Escape")) << output();
  const std::optional<std::string> code = awaitExit();
  ASSERT_TRUE(code.has_value()) << "still running: " << output();
  EXPECT_EQ(*code, "0") << output();
  EXPECT_EQ(server_.requests().size(), 4u);  // the note, the change list and their signatures
  EXPECT_FALSE(fs::exists(base() / "wsad_aktual.sh"));
  expectOldProgramsKept();
}

// A change list with a 600 KB line, a NUL byte and Windows-1250 letters
// (signed, so it is shown) does not end the window; what it shows is
// checked by the change view text tests.
TEST_F(AktualizatorWindow, AHostileChangeListKeepsTheWindowOpen) {
  std::string changes = "Poprawki: \xB9\xE6\xEA\xB3\n";
  changes += std::string(600 * 1024, 'x') + "\n";
  changes += std::string("przed\0po\n", 9);
  changes += "ostatnia linia\n";
  const fs::path list = root_.path() / "site" / kReleaseFolder / "nwkchange.txt";
  std::ofstream(list, std::ios::binary) << changes;
  ASSERT_TRUE(signFile(key_, list, "version:0.25 file:nwkchange.txt"));
  serveFolder(server_, root_.path() / "site");

  VirtualDisplay display(root_.path());
  ASSERT_FALSE(display.name().empty()) << TempFolder::read(root_.path() / "xvfb.log");
  const std::string mainWindow = startAndFindWindow(display);
  ASSERT_FALSE(mainWindow.empty()) << output();
  // The view lays out and draws the whole text, to its last line.
  ASSERT_TRUE(display.xdotool("windowfocus --sync " + mainWindow + " key ctrl+End"));
  EXPECT_TRUE(display.screenshot(screens() / "aktualizator_long_changes.png"));
  EXPECT_FALSE(awaitFileLine(root_.path() / "code.txt", std::chrono::seconds(1)).has_value())
      << "the updater ended: " << output();
  ASSERT_TRUE(display.xdotool("windowfocus --sync " + mainWindow + " key Escape")) << output();
  const std::optional<std::string> code = awaitExit();
  ASSERT_TRUE(code.has_value()) << "still running: " << output();
  EXPECT_EQ(*code, "0") << output();
}

// A slow download keeps the window answering; closing it cancels the update.
TEST_F(AktualizatorWindow, ClosingTheWindowDuringTheDownloadsCancelsTheUpdate) {
  const std::string slowPath = "/" + (kReleaseFolder / "oblegplay").generic_string();
  server_.answer(slowPath,
                 {200, standInProgram("oblegplay", "0.25"), "", std::chrono::milliseconds(30000)});
  VirtualDisplay display(root_.path());
  ASSERT_FALSE(display.name().empty()) << TempFolder::read(root_.path() / "xvfb.log");
  const std::string mainWindow = startAndFindWindow(display);
  ASSERT_FALSE(mainWindow.empty()) << output();
  ASSERT_TRUE(clickAktualizujAndConfirm(display, mainWindow, "aktualizator_cancel.png"))
      << output();
  // The window is closed while the slow program is being fetched.
  const auto started = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::find(server_.requests().begin(), server_.requests().end(), slowPath) ==
             server_.requests().end() &&
         std::chrono::steady_clock::now() < started) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const auto closedAt = std::chrono::steady_clock::now();
  ASSERT_TRUE(display.xdotool("windowfocus --sync " + mainWindow + " key Escape")) << output();
  const std::optional<std::string> code = awaitExit();
  ASSERT_TRUE(code.has_value()) << "still running: " << output();
  EXPECT_LT(std::chrono::steady_clock::now() - closedAt, std::chrono::seconds(20));
  EXPECT_EQ(*code, "0") << output();
  EXPECT_NE(output().find("plik oblegplay nie został pobrany (przerwano)"), std::string::npos)
      << output();
  EXPECT_FALSE(fs::exists(base() / "wsad_aktual.sh"));
  expectOldProgramsKept();
  expectTextFilesGone();
}

}  // namespace
}  // namespace obleg::updater
