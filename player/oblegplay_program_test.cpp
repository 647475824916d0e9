// oblegplay as a user runs it: on replay files written by oblegstat from
// pages of our generator, headless and in its window on a virtual X server
// driven by xdotool.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/surface/png_file.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/virtual_display.h"

namespace obleg::player {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

const fs::path kBin = OBLEG_BIN_DIR;
const fs::path kPlayer = kBin / "oblegplay";

bool shell(const std::string& command) {
  return std::system(("sh -c " + shellQuoted(command)).c_str()) == 0;
}

// Generated report pages analysed by oblegstat; the replay files it wrote.
std::vector<fs::path> writeReplays(const TempFolder& root, int count, const std::string& extra) {
  const fs::path reports = root.path() / "raporty";
  fs::create_directories(reports);
  const std::string log = shellQuoted((root.path() / "analysis.log").string());
  shell(shellQuoted((kBin / "generate_reports").string()) + " " +
        shellQuoted(reports.string()) + " " + std::to_string(count) + " --seed 7 " + extra +
        " > " + log + " 2>&1");
  shell("cd " + shellQuoted(kBin.string()) + " && ./oblegstat t1 nc o1 o2 o3 " +
        shellQuoted(reports.string()) + " >> " + log + " 2>&1");
  std::vector<fs::path> replays;
  // Only the replay files: each has its replay page for the browser beside it.
  for (const auto& entry : fs::directory_iterator(reports / "graficzne_raporty"))
    if (entry.path().extension() == ".zrd") replays.push_back(entry.path());
  std::sort(replays.begin(), replays.end());
  return replays;
}

// Width and height from a PNG file's header; 0, 0 when it is not one.
std::pair<uint32_t, uint32_t> pngSize(const fs::path& file) {
  const std::string bytes = TempFolder::read(file);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  const auto word = [&](size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return {word(16), word(20)};
}

TEST(OblegplayHeadless, SnapshotAndFramesWritePngPictures) {
  TempFolder root;
  const std::vector<fs::path> replays = writeReplays(root, 1, "");
  ASSERT_EQ(replays.size(), 1u) << TempFolder::read(root.path() / "analysis.log");
  const fs::path scratch = root.path();
  for (const char* style : {"2", "3"}) {
    const fs::path png = root.path() / (std::string("frame") + style + ".png");
    const ProgramResult snapshot = runProgram(
        kPlayer, {"--snapshot", "5", png.string(), "--style", style, replays[0].string()},
        root.path(), scratch);
    EXPECT_EQ(snapshot.exitCode, 0) << snapshot.output;
    EXPECT_EQ(pngSize(png), (std::pair<uint32_t, uint32_t>{800, 600}));
  }
}

TEST(OblegplayHeadless, FramesOfTheWholeSiegeAtTwentyASecond) {
  // Two fighters 640 pixels apart, two hits in style 2: each takes 1 + 61 +
  // 61 logic ticks of 14 ms, so the last tick runs at 245 * 14 = 3430 ms and
  // the frame at 3450 ms, the 70th, is the last.
  TempFolder root;
  const fs::path replay = root.write("1.zrd",
                                     "1;0;0;Ala;Lewi;0;1;K;100;1;1;\r\n"
                                     "1;1;0;Ola;Prawi;1;1;K;100;1;1;\r\n"
                                     "2;1;0;0;0;1;Miecz;10;\r\n"
                                     "2;1;1;0;1;0;Topor;20;\r\n");
  const fs::path frames = root.path() / "klatki";
  const ProgramResult all =
      runProgram(kPlayer, {"--frames", frames.string(), replay.string()}, root.path(), root.path());
  EXPECT_EQ(all.exitCode, 0) << all.output;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(frames))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 70u);
  EXPECT_EQ(names.front(), "klatka_00000.png");
  EXPECT_EQ(names.back(), "klatka_00069.png");
  EXPECT_EQ(pngSize(frames / names.back()), (std::pair<uint32_t, uint32_t>{800, 600}));

  // The same folder again: refused, the old frames left as they were.
  const ProgramResult again =
      runProgram(kPlayer, {"--frames", frames.string(), replay.string()}, root.path(), root.path());
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_NE(again.output.find("klatka_*.png"), std::string::npos) << again.output;
  EXPECT_EQ(std::distance(fs::directory_iterator(frames), fs::directory_iterator()), 70);

  // At x32 each logic tick takes 32 steps: both hits (246 steps) end in the
  // eighth tick, at 7 * 14 = 98 ms, so the third frame (100 ms) is the last.
  const fs::path fast = root.path() / "szybko";
  const ProgramResult quick = runProgram(
      kPlayer, {"--frames", fast.string(), "--speed", "32", replay.string()}, root.path(),
      root.path());
  EXPECT_EQ(quick.exitCode, 0) << quick.output;
  EXPECT_EQ(std::distance(fs::directory_iterator(fast), fs::directory_iterator()), 3);
}

TEST(OblegplayHeadless, FilesThatAreNoReplaysEndWithAMessageAndNoPicture) {
  TempFolder root;
  struct Case {
    std::string file;
    std::string message;  // on a UTF-8 terminal
  };
  root.write("strona.html", "<html><body><p>1;2;3;</p></body></html>\r\n");
  root.write("pusty.zrd", "");
  root.write("obraz.zrd", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  const Case cases[] = {
      {"brak.zrd", "nie ma takiego pliku: "},
      {"strona.html", "to nie jest plik powt\u00f3rki: "},
      {"pusty.zrd", "to nie jest plik powt\u00f3rki: "},
      {"obraz.zrd", "to nie jest plik powt\u00f3rki: "},
  };
  for (const Case& c : cases) {
    const fs::path file = root.path() / c.file;
    const ProgramResult result = runProgram(
        kPlayer, {"--snapshot", "0", "x.png", file.string()}, root.path(), root.path(),
        "", {"LC_ALL=", "LC_CTYPE=", "LANG=pl_PL.UTF-8"});
    EXPECT_EQ(result.exitCode, 1) << c.file;
    EXPECT_NE(result.output.find(c.message + file.string()), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(root.path() / "x.png")) << c.file;
  }
  const ProgramResult speed = runProgram(kPlayer, {"--frames", "d", "--speed", "3", "a.zrd"},
                                         root.path(), root.path());
  EXPECT_EQ(speed.exitCode, 2);
  EXPECT_NE(speed.output.find("--speed"), std::string::npos) << speed.output;
  // The help is UTF-8 as it stands, whatever the terminal.
  const ProgramResult help = runProgram(kPlayer, {"--help"}, root.path(), root.path());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("odtwarzacz powt\u00f3rek obl\u0119\u017ce\u0144"),
            std::string::npos)
      << help.output;
}

TEST(OblegplayHeadless, BadOptionsEndWithAMessage) {
  TempFolder root;
  const ProgramResult bad = runProgram(kPlayer, {"--style", "7", "--frames", "d", "a.zrd"},
                                       root.path(), root.path());
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("--style"), std::string::npos) << bad.output;
  const ProgramResult version = runProgram(kPlayer, {"--version"}, root.path(), root.path());
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output, "oblegplay 0.24\n");
}

// The file's text, polled until it holds `wanted` or `limit` has passed.
bool awaitText(const fs::path& file, const std::string& wanted, seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (TempFolder::read(file).find(wanted) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// A window's picture through xwd: 0xRRGGBB pixels, row by row.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

std::optional<Screenshot> readXwd(const fs::path& file) {
  const std::string bytes = TempFolder::read(file);
  const auto card = [&](size_t index) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
      value = value << 8 | static_cast<unsigned char>(bytes[4 * index + i]);
    return value;
  };
  if (bytes.size() < 100) return std::nullopt;
  const uint32_t headerSize = card(0), width = card(4), height = card(5), byteOrder = card(7),
                 bitsPerPixel = card(11), bytesPerLine = card(12), redMask = card(14),
                 greenMask = card(15), blueMask = card(16), colours = card(19);
  if (bitsPerPixel != 32 || redMask != 0xFF0000 || greenMask != 0xFF00 || blueMask != 0xFF)
    return std::nullopt;
  const size_t start = headerSize + 12 * static_cast<size_t>(colours);
  if (bytes.size() < start + static_cast<size_t>(bytesPerLine) * height) return std::nullopt;
  Screenshot shot;
  shot.width = static_cast<int>(width);
  shot.height = static_cast<int>(height);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const size_t at = start + static_cast<size_t>(y) * bytesPerLine + 4 * x;
      uint32_t value = 0;
      for (size_t i = 0; i < 4; ++i) {
        const uint32_t byte = static_cast<unsigned char>(bytes[at + i]);
        value |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (3 - i));
      }
      shot.pixels.push_back(value & 0xFFFFFF);
    }
  }
  return shot;
}

// Keeps the screenshot for a person to look at, under the build folder.
void keepAsPng(const Screenshot& shot, const std::string& name) {
  std::vector<unsigned char> rgb;
  for (uint32_t p : shot.pixels) {
    rgb.push_back(static_cast<unsigned char>(p >> 16));
    rgb.push_back(static_cast<unsigned char>(p >> 8));
    rgb.push_back(static_cast<unsigned char>(p));
  }
  const fs::path folder = fs::path(OBLEG_BUILD_DIR) / "oblegplay_window";
  fs::create_directories(folder);
  std::string error;
  platform::writePng((folder / name).string(), shot.width, shot.height, rgb, error);
}

// The player started on a virtual display of its own, with its output and
// exit code collected in the test's folder.
class OblegplayWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(std::system("command -v Xvfb xdotool xwd > /dev/null 2>&1"), 0)
        << "Xvfb, xdotool and xwd are needed (scripts/setup installs them)";
    display_.emplace(root_.path());
    ASSERT_FALSE(display_->name().empty()) << TempFolder::read(root_.path() / "xvfb.log");
    fs::create_directories(root_.path() / "home");
  }

  void start(const std::string& arguments) {
    const fs::path supp = fs::path(OBLEG_SOURCE_DIR) / "player/window_test_leaks.supp";
    const std::string code = (root_.path() / "exit_code.txt").string();
    // A UTF-8 terminal, as a desktop's.
    shell("(cd " + shellQuoted(root_.path().string()) +
          " && env LC_ALL= LC_CTYPE= LANG=C.UTF-8 DISPLAY=" + display_->name() +
          " HOME=" + shellQuoted((root_.path() / "home").string()) + " LSAN_OPTIONS=" +
          shellQuoted("suppressions=" + supp.string() + ":print_suppressions=0") + " " +
          shellQuoted(kPlayer.string()) + " " + arguments + " > " + shellQuoted(out().string()) +
          " 2> " + shellQuoted(errors().string()) + "; echo $? > " + shellQuoted(code + ".tmp") + "; mv " + shellQuoted(code + ".tmp") +
          " " + shellQuoted(code) + ") > /dev/null 2>&1 &");
  }

  // The player's window, once it is shown, focused; empty when it never showed.
  std::string focusWindow() {
    const fs::path id = root_.path() / "window_id";
    if (!display_->run("sh -c " + shellQuoted("xdotool search --sync --onlyvisible --class "
                                              "oblegplay > " + shellQuoted(id.string()))))
      return "";
    std::string window = TempFolder::read(id);
    window = window.substr(0, window.find('\n'));
    return display_->run("xdotool windowfocus --sync " + window) ? window : "";
  }

  bool key(const std::string& keys) { return display_->xdotool("key " + keys).has_value(); }

  // The window's picture once `wanted` holds for it, taken again until 20
  // seconds have passed; nullopt when it never did.
  template <typename Wanted>
  std::optional<Screenshot> awaitShot(const std::string& window, Wanted wanted) {
    const fs::path xwd = root_.path() / "shot.xwd";
    const auto deadline = std::chrono::steady_clock::now() + seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (display_->run("sh -c " + shellQuoted("xwd -silent -id " + window + " > " +
                                               shellQuoted(xwd.string())))) {
        std::optional<Screenshot> shot = readXwd(xwd);
        if (shot && shot->width == 800 && shot->height == 600 && wanted(*shot)) return shot;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
  }
  fs::path out() const { return root_.path() / "stdout.txt"; }
  // Apart from the console lines: a desktop's libraries may speak on standard error
  // (FLTK probing for the desktop's file chooser), and a sanitizer report ends the
  // program with another exit code anyway.
  fs::path errors() const { return root_.path() / "stderr.txt"; }
  std::string output() const { return TempFolder::read(out()); }
  fs::path exitCodeFile() const { return root_.path() / "exit_code.txt"; }

  TempFolder root_;
  std::optional<VirtualDisplay> display_;
};

TEST_F(OblegplayWindow, PlaysAReplayAndEndsOnEscapeAndAKey) {
  const std::vector<fs::path> replays = writeReplays(root_, 1, "");
  ASSERT_EQ(replays.size(), 1u) << TempFolder::read(root_.path() / "analysis.log");
  start(shellQuoted("\"" + replays[0].string() + "\""));  // quoted, as the launcher passes it
  const std::string window = focusWindow();
  ASSERT_FALSE(window.empty()) << output();

  ASSERT_TRUE(awaitText(out(), "? ", seconds(20))) << output();
  ASSERT_TRUE(display_->run("xdotool type --delay 50 3.4"));
  ASSERT_TRUE(key("BackSpace BackSpace Return"));  // the answer is "3"
  ASSERT_TRUE(awaitText(out(), "Wczytywanie grafiki.", seconds(20))) << output();
  EXPECT_NE(output().find("arg 1 = '" + replays[0].string() + "'\nrobimy - " +
                          replays[0].string() + "\nWybierz styl prezentacji (2 lub 3):? 3\n"),
            std::string::npos)
      << output();
  // The console lines in UTF-8: the program's own "ó" and the generated nicks' letters.
  EXPECT_NE(output().find("Liczba atak\u00f3w: "), std::string::npos) << output();
  EXPECT_EQ(output().find("atak\xf3w"), std::string::npos) << output();
  // "WCISNIJ SPACJE!": one press of the space bar ends the wait and starts
  // playback; the bar turns green without another key.
  ASSERT_TRUE(key("space"));
  const std::optional<Screenshot> shot = awaitShot(window, [](const Screenshot& s) {
    return s.at(6, 590) == 0x00BB00u;
  });
  ASSERT_TRUE(shot.has_value()) << "playback did not start at one press of the space bar";
  keepAsPng(*shot, "playing.png");
  ASSERT_EQ(shot->width, 800);
  ASSERT_EQ(shot->height, 600);
  EXPECT_EQ(shot->at(400, 450), 0x00192Du);  // the background
  EXPECT_EQ(shot->at(5, 590), 0xDDDDDDu);    // the progress bar's outline
  // No frame counters without --debug: the top left corner is background.
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 8; ++y) ASSERT_EQ(shot->at(x, y), 0x00192Du) << x << "," << y;
  // The window is named after the replay file.
  const fs::path name = root_.path() / "window_name";
  ASSERT_TRUE(display_->run("sh -c " + shellQuoted("xdotool getwindowname " + window + " > " +
                                                   shellQuoted(name.string()))));
  EXPECT_EQ(TempFolder::read(name), replays[0].filename().string() + " - oblegplay\n");

  // Space pauses: "PAUZA" appears at the start of the status line.
  ASSERT_TRUE(key("space"));
  const std::optional<Screenshot> paused = awaitShot(window, [](const Screenshot& s) {
    for (int x = 10; x < 50; ++x)
      if (s.at(x, 567) == 0xFFFFFFu) return true;
    return false;
  });
  ASSERT_TRUE(paused.has_value()) << "no pause mark";
  keepAsPng(*paused, "paused.png");
  // End, then the left arrow: after the end the arrows still step back.
  ASSERT_TRUE(key("End Right Right Left"));
  const std::optional<Screenshot> back = awaitShot(window, [](const Screenshot& s) {
    return s.at(794, 590) != 0x00BB00u && s.at(6, 590) == 0x00BB00u;
  });
  EXPECT_TRUE(back.has_value()) << "the bar should stand before its end";
  // Held down, the left arrow goes on stepping back: the fill shrinks below where five
  // steps would leave it.
  int events = 0;  // event lines and heal lines
  const std::string replayText = TempFolder::read(replays[0]);
  for (const char* kind : {"\n2;", "\n4;"})
    for (size_t at = 0; (at = replayText.find(kind, at)) != std::string::npos; ++at) ++events;
  ASSERT_GT(events, 10);
  const int fiveBack = 6 + 790 * (events - 6) / events;
  ASSERT_TRUE(display_->xdotool("keydown Left").has_value());
  const std::optional<Screenshot> held = awaitShot(window, [&](const Screenshot& s) {
    return s.at(fiveBack, 590) != 0x00BB00u;
  });
  ASSERT_TRUE(display_->xdotool("keyup Left").has_value());
  EXPECT_TRUE(held.has_value()) << "a held arrow key did not repeat";
  // Space once every event has been played: the siege plays again from its start.
  ASSERT_TRUE(key("End Right"));
  ASSERT_TRUE(awaitShot(window, [](const Screenshot& s) { return s.at(794, 590) == 0x00BB00u; }))
      << "the bar should be full at the end";
  ASSERT_TRUE(key("space"));
  const std::optional<Screenshot> again = awaitShot(window, [](const Screenshot& s) {
    return s.at(300, 590) != 0x00BB00u;
  });
  EXPECT_TRUE(again.has_value()) << "Space at the end did not play from the start";

  ASSERT_TRUE(key("Escape"));
  ASSERT_TRUE(awaitText(out(), "endzik", seconds(10))) << output();
  // The end page waits for a key: no exit within a second of it.
  EXPECT_FALSE(awaitText(exitCodeFile(), "\n", seconds(1)));
  ASSERT_TRUE(key("q"));
  ASSERT_TRUE(awaitText(exitCodeFile(), "\n", seconds(20))) << output();
  EXPECT_EQ(TempFolder::read(exitCodeFile()), "0\n") << output();
}

TEST_F(OblegplayWindow, APathWithoutAFileSaysSoAndEndsWithOne) {
  const fs::path missing = root_.path() / "brak.zrd";
  start(shellQuoted(missing.string()));
  ASSERT_TRUE(awaitText(out(), "nie ma takiego pliku: " + missing.string() + "\n", seconds(20)))
      << output();
  EXPECT_EQ(output().find("musisz wybrac katalog!"), std::string::npos) << output();
  ASSERT_FALSE(focusWindow().empty());
  ASSERT_TRUE(key("q"));
  ASSERT_TRUE(awaitText(exitCodeFile(), "\n", seconds(20))) << output();
  EXPECT_EQ(TempFolder::read(exitCodeFile()), "1\n") << output();
}

TEST_F(OblegplayWindow, AFileThatIsNoReplayIsRefusedBeforeTheStyleIsAskedFor) {
  const fs::path page = root_.write("strona.html", "<html><body>1;2;3;</body></html>\r\n");
  start(shellQuoted(page.string()));
  ASSERT_TRUE(awaitText(out(), "to nie jest plik powt\u00f3rki: " + page.string() + "\n",
                        seconds(20)))
      << output();
  EXPECT_EQ(output().find("Wybierz styl"), std::string::npos) << output();
  ASSERT_FALSE(focusWindow().empty());
  ASSERT_TRUE(key("q"));
  ASSERT_TRUE(awaitText(exitCodeFile(), "\n", seconds(20))) << output();
  EXPECT_EQ(TempFolder::read(exitCodeFile()), "1\n") << output();
}

TEST_F(OblegplayWindow, WithoutAPathTheDialogAsksAndCancellingEnds) {
  start("");
  // Escape again until the dialog has taken it: a dialog just mapped may not
  // yet listen to the keyboard.
  bool cancelled = false;
  for (int attempt = 0; attempt < 10 && !cancelled; ++attempt) {
    display_->run("xdotool search --sync --onlyvisible --name '^Wybierz katalog\\.$' "
                  "windowfocus --sync key Escape");
    cancelled = awaitText(out(), "musisz wybrac katalog!\n", seconds(2));
  }
  ASSERT_TRUE(cancelled) << output();
  ASSERT_FALSE(focusWindow().empty());
  ASSERT_TRUE(key("q"));
  ASSERT_TRUE(awaitText(exitCodeFile(), "\n", seconds(20))) << output();
  EXPECT_EQ(TempFolder::read(exitCodeFile()), "1\n") << output();
  EXPECT_EQ(output(), "musisz wybrac katalog!\n\n") << TempFolder::read(errors());
}

}  // namespace
}  // namespace obleg::player
