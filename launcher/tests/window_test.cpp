// The real launcher window on a virtual X server, driven by xdotool: the
// option buttons switch the enabled controls, and a link served on 127.0.0.1
// is analysed into the "temp" folder. Screenshots land in OBLEG_SCREENSHOT_DIR.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "launcher/tests/launcher_test_support.h"
#include "support/http_test_server.h"
#include "support/program_run.h"
#include "support/virtual_display.h"

namespace obleg::launcher {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// Runs a shell command; true when it exited with 0.
bool shell(const std::string& command) {
  return std::system(("sh -c " + shellQuoted(command)).c_str()) == 0;
}

// The first line of a file once it is complete, polled until `limit` has passed.
std::optional<std::string> awaitLine(const fs::path& file, seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string text = TempFolder::read(file);
    const size_t end = text.find('\n');
    if (end != std::string::npos) return text.substr(0, end);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

// Ends a process started in the background by the pid it left in `pidFile`.
void stopProcess(const fs::path& pidFile) {
  const std::string pid = TempFolder::read(pidFile);
  if (pid.size() > 1 && pid.find_first_not_of("0123456789\n") == std::string::npos) {
    shell("kill " + pid.substr(0, pid.size() - 1) + " 2> /dev/null");
  }
}

// A rectangle inside the window.
struct Area {
  int x, y, w, h;
};

class LauncherWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path bin = scratch.path() / "bin";
    fs::create_directories(bin);
    // A launcher of its own, with the real analyzer beside it and stand-ins
    // for the updater and the player; a stand-in browser opener on its PATH.
    // Copies, not links: the build folder may lie where another user cannot
    // reach (under /root), and one test runs the launcher as another user.
    fs::copy_file(fs::path(OBLEG_BIN_DIR) / "raportownik", bin / "raportownik");
    fs::copy_file(fs::path(OBLEG_BIN_DIR) / "oblegstat", bin / "oblegstat");
    writeStandIn(bin / "aktualizator", scratch.path() / "updater_args");
    writeStandIn(bin / "oblegplay", scratch.path() / "player_args");
    writeStandIn(scratch.path() / "tools/xdg-open", scratch.path() / "opener_args");
    fs::create_directories(scratch.path() / "home");
    fs::create_directories(scratch.path() / "tmp");
    fs::create_directories(screenshots);
  }
  void TearDown() override { stopProcess(scratch.path() / "launcher.pid"); }

  // Starts the launcher in `workingFolder` with HOME, TMPDIR and PATH of its own.
  void startLauncher(const fs::path& workingFolder) {
    const fs::path& s = scratch.path();
    shell("cd " + shellQuoted(workingFolder.string()) + " && env DISPLAY=" + display.name() +
          " HOME=" + shellQuoted((s / "home").string()) +
          " TMPDIR=" + shellQuoted((s / "tmp").string()) +
          " PATH=" + shellQuoted((s / "tools").string() + ":/usr/bin:/bin") +
          " XDG_DATA_HOME= timeout 300 " + runAs + shellQuoted((s / "bin/raportownik").string()) +
          " > " +
          shellQuoted((s / "launcher.log").string()) + " 2>&1 & echo $! > " +
          shellQuoted((s / "launcher.pid").string()));
    const std::optional<std::string> found =
        display.run("xdotool search --sync --name '^Raportownik raport'");
    ASSERT_TRUE(found.has_value()) << TempFolder::read(s / "launcher.log");
    window = found->substr(0, found->find('\n'));
  }

  // A digest of the window's pixels as they are now.
  std::string windowPixels() {
    return display.run("sh -c " + shellQuoted("xwd -silent -id " + window + " | md5sum"))
        .value_or("");
  }

  // Clicks at a point inside the window and waits (up to a few seconds) until
  // the window shows the click's effect: every click of these tests changes
  // something on screen (a dot, a check mark, a focused field, a label).
  void click(int x, int y) {
    const std::string before = windowPixels();
    ASSERT_TRUE(display.run("xdotool mousemove --window " + window + " " + std::to_string(x) +
                            " " + std::to_string(y) + " click 1"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (windowPixels() == before && std::chrono::steady_clock::now() < deadline) {
    }
  }

  // Types `link` into the single link field and presses "Analizuj raport".
  void analyseSingleLink(const std::string& link) {
    click(240, 142);
    ASSERT_TRUE(display.run("xdotool type --delay 5 '" + link + "'"));
    click(475, 562);
  }

  // Saves the window as NAME.png and returns its path.
  fs::path screenshot(const std::string& name) {
    const fs::path png = screenshots / (name + ".png");
    EXPECT_TRUE(display.run("sh -c " + shellQuoted("xwd -silent -id " + window +
                                                   " | convert xwd:- png:" +
                                                   shellQuoted(png.string()))));
    return png;
  }

  // Waits for the "Raportownik" message box, saves the whole screen with it as
  // NAME.png and confirms it with Return.
  void confirmMessageBox(const std::string& name) {
    const std::optional<std::string> box =
        display.run("xdotool search --sync --onlyvisible --name '^Raportownik$'");
    ASSERT_TRUE(box.has_value());
    const std::string boxId = box->substr(0, box->find('\n'));
    display.run("xdotool getwindowgeometry --sync " + boxId);
    display.run("sh -c " + shellQuoted("xwd -silent -root | convert xwd:- png:" +
                                       shellQuoted((screenshots / (name + ".png")).string())));
    ASSERT_TRUE(display.run("xdotool windowfocus --sync " + boxId + " key Return"));
  }

  // The mean brightness (0 black, 1 white) of a rectangle of a screenshot.
  static double brightness(const fs::path& png, Area a) {
    const fs::path out = png.string() + ".mean";
    const std::string crop = std::to_string(a.w) + "x" + std::to_string(a.h) + "+" +
                             std::to_string(a.x) + "+" + std::to_string(a.y);
    shell("convert " + shellQuoted(png.string()) + " -crop " + crop +
          " +repage -colorspace gray -format '%[fx:mean]' info: > " + shellQuoted(out.string()));
    const std::string text = TempFolder::read(out);
    return text.empty() ? -1.0 : std::stod(text);
  }

  TempFolder scratch;
  VirtualDisplay display{scratch.path()};
  std::string runAs;  // a command that runs the launcher as another user; empty: as this one
  fs::path screenshots = fs::path(OBLEG_SCREENSHOT_DIR);
  std::string window;
};

// Label areas of controls that are greyed when disabled, and the option buttons' dots
// (inside the focus frame that a clicked button gets).
constexpr Area kVideoBoxLabel{118, 160, 200, 25};
constexpr Area kAddButton{400, 250, 100, 25};
constexpr Area kFolderLabel{100, 470, 150, 25};
constexpr Area kSingleDot{103, 105, 10, 14};
constexpr Area kMultiDot{103, 255, 10, 14};
constexpr Area kProgressView{12, 597, 400, 16};
constexpr Area kAnalyseButton{400, 550, 150, 25};
constexpr Area kChronicleButton{400, 510, 150, 25};

TEST_F(LauncherWindowTest, OptionButtonsSwitchTheControlsAndASingleLinkIsAnalysed) {
  ASSERT_FALSE(display.name().empty()) << TempFolder::read(scratch.path() / "xvfb.log");
  TestHttpServer server;
  // Slow enough to click "Analizuj raport" a second time while it downloads.
  server.answer("/raport/7", pageAnswer(examplePage("7.htm"), std::chrono::milliseconds(2500)));
  const fs::path work = scratch.path() / "work";
  fs::create_directories(work);
  startLauncher(work);
  ASSERT_FALSE(window.empty());
  // The updater was started with the suite's version.
  EXPECT_EQ(awaitLine(scratch.path() / "updater_args", seconds(10)), "0.24");

  const fs::path atStart = screenshot("launcher_start");
  click(110, 262);  // the multi option
  const fs::path multi = screenshot("launcher_multi");
  click(110, 112);  // the single option
  const fs::path single = screenshot("launcher_single");

  auto lighter = [](const fs::path& disabled, const fs::path& enabled, Area a) {
    return brightness(disabled, a) > brightness(enabled, a);
  };
  // Single mode at start: the video box enabled, the multi controls greyed.
  EXPECT_TRUE(lighter(atStart, multi, kAddButton));
  EXPECT_TRUE(lighter(atStart, multi, kFolderLabel));
  EXPECT_TRUE(lighter(multi, atStart, kVideoBoxLabel));
  // One group: a set option shows its dot, the other one loses it.
  EXPECT_TRUE(lighter(multi, atStart, kSingleDot));
  EXPECT_TRUE(lighter(atStart, multi, kMultiDot));
  // Back in single mode, the window looks as it did at start.
  for (const Area& a : {kVideoBoxLabel, kAddButton, kFolderLabel, kSingleDot, kMultiDot}) {
    EXPECT_DOUBLE_EQ(brightness(single, a), brightness(atStart, a));
  }

  // The link typed into the single field, the video and show-report boxes checked.
  click(240, 142);
  ASSERT_TRUE(display.run("xdotool type --delay 5 '" + server.url("/raport/7") + "'"));
  click(108, 172);
  click(108, 562);
  click(475, 562);  // "Analizuj raport"
  const fs::path busy = screenshot("launcher_busy");
  // While the answer is awaited the window is drawn: the progress line shows and the
  // button has become "Przerwij".
  EXPECT_LT(brightness(busy, kProgressView), brightness(atStart, kProgressView));
  EXPECT_NE(brightness(busy, kAnalyseButton), brightness(atStart, kAnalyseButton));

  // Started from an ordinary folder, the launcher works in it.
  const fs::path temp = work / "temp";
  ASSERT_TRUE(waitForFile(scratch.path() / "opener_args", std::chrono::seconds(30)))
      << TempFolder::read(scratch.path() / "launcher.log");
  EXPECT_EQ(TempFolder::read(temp / "0.htm"), examplePage("7.htm"));
  EXPECT_TRUE(fs::is_regular_file(temp / "raport_temp.html"));
  EXPECT_EQ(TempFolder::read(scratch.path() / "opener_args"),
            (temp / "raport_temp.html").string() + "\n");
  ASSERT_TRUE(waitForFile(scratch.path() / "player_args"));
  EXPECT_EQ(TempFolder::read(scratch.path() / "player_args"),
            (temp / "graficzne_temp/0.zrd").string() + "\n");
  EXPECT_TRUE(fs::is_regular_file(temp / "graficzne_temp/0.zrd"));
  EXPECT_EQ(server.requests(), std::vector<std::string>{"/raport/7"});
  screenshot("launcher_done");

  // In multi mode added links show in the list below the entry field lying over its top.
  click(110, 262);
  const fs::path emptyList = screenshot("launcher_multi_empty");
  for (const char* link : {"http://127.0.0.1/a", "http://127.0.0.1/b"}) {
    click(240, 292);
    ASSERT_TRUE(display.run(std::string("xdotool type --delay 5 '") + link + "'"));
    click(450, 262);  // "Dodaj link"
  }
  const fs::path listed = screenshot("launcher_multi_links");
  constexpr Area kListBelowEntry{104, 307, 200, 30};
  EXPECT_LT(brightness(listed, kListBelowEntry), brightness(emptyList, kListBelowEntry));
}

// "Kronika" is greyed while no chronicle lies beside the run's folder; after a
// run beside one it opens that page in the browser, and once the page is gone
// a click says so in a message box.
TEST_F(LauncherWindowTest, KronikaOpensTheChronicleBesideTheRunsFolder) {
  ASSERT_FALSE(display.name().empty()) << TempFolder::read(scratch.path() / "xvfb.log");
  TestHttpServer server;
  server.answer("/r", pageAnswer(examplePage("4.htm")));
  const fs::path work = scratch.path() / "work";
  fs::create_directories(work);
  startLauncher(work);
  ASSERT_FALSE(window.empty());
  const fs::path atStart = screenshot("launcher_chronicle_none");
  // The single report goes to work/temp/: its chronicle is work/kronika.html.
  const fs::path chronicle = work / "kronika.html";
  writeFile(chronicle, "<html><title>Kronika</title></html>");
  analyseSingleLink(server.url("/r"));
  // The button takes clicks once the run has ended.
  const auto deadline = std::chrono::steady_clock::now() + seconds(60);
  fs::path after;
  do {
    after = screenshot("launcher_chronicle_ready");
  } while (brightness(after, kChronicleButton) == brightness(atStart, kChronicleButton) &&
           std::chrono::steady_clock::now() < deadline);
  EXPECT_GT(brightness(atStart, kChronicleButton), brightness(after, kChronicleButton))
      << "the button is not enabled after the run: " << TempFolder::read(scratch.path() / "launcher.log");
  EXPECT_TRUE(fs::is_regular_file(work / "temp/raport_temp.html"));
  EXPECT_FALSE(fs::exists(scratch.path() / "opener_args"));  // the show-report box was off

  click(475, 522);  // "Kronika"
  ASSERT_TRUE(waitForFile(scratch.path() / "opener_args", std::chrono::seconds(10)));
  EXPECT_EQ(TempFolder::read(scratch.path() / "opener_args"), chronicle.string() + "\n");

  fs::remove(chronicle);
  ASSERT_TRUE(display.run("xdotool mousemove --window " + window + " 475 522 click 1"));
  confirmMessageBox("launcher_no_chronicle");
}

// Links copied from a forum post, one a line with blank lines, spaces and tabs
// around them, pasted at once into the link entry field: each becomes a list
// item, and every page is downloaded and analysed.
TEST_F(LauncherWindowTest, APastedListOfLinksIsSplitIntoItemsAndEveryPageFetched) {
  ASSERT_FALSE(display.name().empty()) << TempFolder::read(scratch.path() / "xvfb.log");
  TestHttpServer server;
  const char* const pages[] = {"1.htm", "2.htm", "3.htm", "4.htm", "5.htm"};
  std::string pasted = "\n";
  for (const char* page : pages) {
    server.answer(std::string("/r/") + page, pageAnswer(examplePage(page)));
    pasted += std::string(" \t") + server.url(std::string("/r/") + page) + "  \n\n";
  }
  const fs::path work = scratch.path() / "work";
  fs::create_directories(work);
  startLauncher(work);
  ASSERT_FALSE(window.empty());
  click(110, 262);  // the multi option
  const fs::path clip = scratch.path() / "clipboard.txt";
  writeFile(clip, pasted);
  ASSERT_TRUE(display.run("sh -c " + shellQuoted("xclip -selection clipboard -i " +
                                                 shellQuoted(clip.string()) + " < /dev/null")));
  click(240, 292);  // the link entry field
  ASSERT_TRUE(display.run("xdotool key --window " + window + " ctrl+v"));
  click(375, 482);  // the folder field: its text replaced by a folder of its own
  const fs::path wojna = work / "wojna";
  ASSERT_TRUE(display.run("xdotool key --window " + window + " ctrl+a BackSpace"));
  ASSERT_TRUE(display.run("xdotool type --delay 5 '" + wojna.string() + "'"));
  screenshot("launcher_pasted_links");
  click(475, 562);  // "Analizuj raport"

  ASSERT_TRUE(waitForFile(wojna / "raport_wojna.html", std::chrono::seconds(60)))
      << TempFolder::read(scratch.path() / "launcher.log");
  // The last pasted link is on top, so it is fetched first.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(TempFolder::read(wojna / (std::to_string(i) + ".htm")), examplePage(pages[4 - i]))
        << i;
    // The summary page exists from the analyzer's start; the replays come report by report.
    EXPECT_TRUE(waitForFile(wojna / "graficzne_wojna" / (std::to_string(i) + ".zrd"),
                            std::chrono::seconds(30)))
        << i;
  }
  EXPECT_FALSE(fs::exists(wojna / "5.htm"));
  EXPECT_EQ(server.requests().size(), 5u);
}

// "Przerwij" stops a download that would take half a minute at once: the
// button reads "Analizuj raport" again long before, and nothing was analysed.
TEST_F(LauncherWindowTest, PrzerwijStopsADownloadAtOnce) {
  ASSERT_FALSE(display.name().empty()) << TempFolder::read(scratch.path() / "xvfb.log");
  TestHttpServer server;
  server.answer("/slow", pageAnswer(examplePage("1.htm"), std::chrono::milliseconds(30000)));
  const fs::path work = scratch.path() / "work";
  fs::create_directories(work);
  startLauncher(work);
  ASSERT_FALSE(window.empty());
  const fs::path idle = screenshot("launcher_idle");
  click(240, 142);
  ASSERT_TRUE(display.run("xdotool type --delay 5 '" + server.url("/slow") + "'"));
  click(475, 562);  // "Analizuj raport"
  const auto busyUntil = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (server.requests().empty() && std::chrono::steady_clock::now() < busyUntil) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_NE(brightness(screenshot("launcher_stoppable"), kAnalyseButton),
            brightness(idle, kAnalyseButton));
  click(475, 562);  // "Przerwij"
  // Well before the answer would come, the button reads as before the run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool ready = false;
  while (!ready && std::chrono::steady_clock::now() < deadline) {
    ready = brightness(screenshot("launcher_stopped"), kAnalyseButton) ==
            brightness(idle, kAnalyseButton);
  }
  EXPECT_TRUE(ready);
  EXPECT_FALSE(fs::exists(work / "temp/0.htm"));
  EXPECT_FALSE(fs::exists(work / "temp/raport_temp.html"));
}

// Closing the window while a page that would take half a minute is fetched
// ends the launcher at once, with nothing analysed.
TEST_F(LauncherWindowTest, ClosingTheWindowDuringADownloadEndsTheLauncherAtOnce) {
  ASSERT_FALSE(display.name().empty()) << TempFolder::read(scratch.path() / "xvfb.log");
  TestHttpServer server;
  server.answer("/slow", pageAnswer(examplePage("1.htm"), std::chrono::milliseconds(30000)));
  const fs::path work = scratch.path() / "work";
  fs::create_directories(work);
  startLauncher(work);
  ASSERT_FALSE(window.empty());
  click(240, 142);
  ASSERT_TRUE(display.run("xdotool type --delay 5 '" + server.url("/slow") + "'"));
  click(475, 562);  // "Analizuj raport"
  const auto fetching = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (server.requests().empty() && std::chrono::steady_clock::now() < fetching) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(server.requests().size(), 1u);
  // What the window manager's close box sends.
  const fs::path closer = fs::path(OBLEG_SOURCE_DIR) / "launcher/tests/close_window.py";
  ASSERT_TRUE(display.run("python3 " + shellQuoted(closer.string()) + " " + window));
  const std::string pid = TempFolder::read(scratch.path() / "launcher.pid");
  ASSERT_FALSE(pid.empty());
  const std::string alive = "kill -0 " + pid.substr(0, pid.size() - 1) + " 2> /dev/null";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (shell(alive) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(shell(alive)) << "the launcher still runs";
  EXPECT_FALSE(fs::exists(work / "temp/0.htm"));
  EXPECT_FALSE(fs::exists(work / "temp/raport_temp.html"));
}

// Started from the home folder (a desktop menu) or from its own folder (a
// Start-menu shortcut), the launcher works in the user's data folder: nothing
// lands in the home folder or among the programs, where an uninstall would
// take it; the report folder field then starts there too.
TEST_F(LauncherWindowTest, StartedFromHomeOrItsOwnFolderItWorksInTheUsersDataFolder) {
  ASSERT_FALSE(display.name().empty()) << TempFolder::read(scratch.path() / "xvfb.log");
  TestHttpServer server;
  server.answer("/r", pageAnswer(examplePage("2.htm")));
  const fs::path data = scratch.path() / "home/.local/share/raportownik";
  for (const fs::path& start : {scratch.path() / "home", scratch.path() / "bin"}) {
    SCOPED_TRACE(start.string());
    fs::remove_all(data);
    startLauncher(start);
    ASSERT_FALSE(window.empty());
    analyseSingleLink(server.url("/r"));
    EXPECT_TRUE(waitForFile(data / "temp/raport_temp.html", std::chrono::seconds(30)))
        << TempFolder::read(scratch.path() / "launcher.log");
    EXPECT_EQ(TempFolder::read(data / "temp/0.htm"), examplePage("2.htm"));
    EXPECT_FALSE(fs::exists(scratch.path() / "home/temp"));
    EXPECT_FALSE(fs::exists(scratch.path() / "bin/temp"));
    if (start == scratch.path() / "bin") screenshot("launcher_from_its_folder");
    stopProcess(scratch.path() / "launcher.pid");
  }
}

// A link that cannot be fetched: the message box says so and is confirmed
// with its "OK" button, and the analysis still runs on the emptied folder.
TEST_F(LauncherWindowTest, AFailedDownloadIsToldInAMessageBoxAndTheAnalysisRunsOn) {
  ASSERT_FALSE(display.name().empty()) << TempFolder::read(scratch.path() / "xvfb.log");
  TestHttpServer server;
  server.answer("/loop", redirectAnswer(server.url("/loop")));
  const fs::path work = scratch.path() / "work";
  fs::create_directories(work);
  startLauncher(work);
  ASSERT_FALSE(window.empty());
  analyseSingleLink(server.url("/loop"));
  confirmMessageBox("launcher_message");
  EXPECT_TRUE(waitForFile(work / "temp/raport_temp.html", std::chrono::seconds(30)))
      << TempFolder::read(scratch.path() / "launcher.log");
  EXPECT_FALSE(fs::exists(work / "temp/0.htm"));
  screenshot("launcher_after_failure");
}

// Root once started the launcher beside its program and left "temp/" there.
// A user starting it from the home folder cannot write that folder: the pages
// go to the user's data folder instead of failing to download.
TEST_F(LauncherWindowTest, AsAnotherUserARootOwnedTempSendsPagesToTheDataFolder) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to run the launcher as another user";
  ASSERT_FALSE(display.name().empty()) << TempFolder::read(scratch.path() / "xvfb.log");
  constexpr int kUser = 65534;
  const fs::path home = scratch.path() / "home";
  ASSERT_EQ(::chown(home.c_str(), kUser, kUser), 0);
  fs::create_directories(scratch.path() / "bin/temp");
  runAs = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  TestHttpServer server;
  server.answer("/r", pageAnswer(examplePage("3.htm")));
  startLauncher(home);
  ASSERT_FALSE(window.empty());
  analyseSingleLink(server.url("/r"));
  const fs::path temp = home / ".local/share/raportownik/temp";
  EXPECT_TRUE(waitForFile(temp / "raport_temp.html", std::chrono::seconds(30)))
      << TempFolder::read(scratch.path() / "launcher.log");
  EXPECT_EQ(TempFolder::read(temp / "0.htm"), examplePage("3.htm"));
  EXPECT_TRUE(fs::is_empty(scratch.path() / "bin/temp"));
  EXPECT_FALSE(fs::exists(home / "temp"));
}

TEST(LauncherProgram, VersionHelpAndNoDisplay) {
  TempFolder scratch;
  const fs::path program = fs::path(OBLEG_BIN_DIR) / "raportownik";
  ProgramResult result = runProgram(program, {"--version"}, scratch.path(), scratch.path());
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "raportownik 0.24\n");
  result = runProgram(program, {"--help"}, scratch.path(), scratch.path());
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.output.find("raportownik"), std::string::npos);
  // runProgram leaves no display: the window cannot open.
  result = runProgram(program, {}, scratch.path(), scratch.path());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("Bład krytyczny!"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace obleg::launcher
