#include "player/window_program.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "platform/file_system.h"
#include "platform/surface/canvas.h"
#include "platform/surface/window.h"
#include "platform/window_file_chooser.h"
#include "player/command_line.h"
#include "player/console_screen.h"
#include "player/siege_file.h"
#include "player/terminal_text.h"
#include "player/window_playback.h"
#include "replay/glyphs_8x8.h"

namespace obleg::player {

namespace {

constexpr int kLookEveryMs = 10;

// The entry dialogue, loading and the end page: the window's console. Every
// line printed also goes to standard output, for whoever started the player
// from a terminal.
class PlayerConsole {
 public:
  PlayerConsole(platform::SurfaceWindow& window, platform::Canvas& canvas)
      : window_(window), canvas_(canvas) {}

  void print(const std::string& line) {
    screen_.print(line);
    std::cout << forTerminal(line) << std::endl;
    show();
  }

  // One line typed by the user; nullopt when the window was closed.
  std::optional<std::string> ask(const std::string& prompt) {
    screen_.startPrompt(prompt);
    std::cout << forTerminal(prompt) << "? " << std::flush;
    show();
    for (;;) {
      platform::sleepMilliseconds(kLookEveryMs);
      const platform::WindowInput input = window_.look();
      if (input.closed) return std::nullopt;
      bool changed = !input.typed.empty();
      screen_.type(input.typed);
      for (platform::Key key : input.keysPressed) {
        if (key == platform::Key::kBackspace) {
          screen_.eraseLast();
          changed = true;
        } else if (key == platform::Key::kEnter) {
          const std::string answer = screen_.finishPrompt();
          std::cout << answer << std::endl;
          show();
          return answer;
        }
      }
      if (changed) show();
    }
  }

  // Waits for a key press (or the window's closing); with a limit, at most
  // that many milliseconds. The key pressed (Key::kOther when the time ran
  // out); nullopt when the window was closed.
  std::optional<platform::Key> waitForKey(std::optional<int> limitMs = std::nullopt) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
      platform::sleepMilliseconds(kLookEveryMs);
      const platform::WindowInput input = window_.look();
      if (input.closed) return std::nullopt;
      if (!input.keysPressed.empty()) return input.keysPressed.front();
      const auto waited = std::chrono::steady_clock::now() - start;
      if (limitMs && waited >= std::chrono::milliseconds(*limitMs)) return platform::Key::kOther;
    }
  }

  void clear() { screen_ = ConsoleScreen(); }
  void show() {
    screen_.draw(canvas_);
    window_.show(canvas_);
  }

 private:
  platform::SurfaceWindow& window_;
  platform::Canvas& canvas_;
  ConsoleScreen screen_;
};

// Loading and playback of an existing replay file; 1 when it held no siege.
int playFile(platform::SurfaceWindow& window, platform::Canvas& canvas, PlayerConsole& console,
             const std::string& path, bool debug) {
  console.print("robimy - " + pathAsFontText(path));
  // A file that is no replay is refused before the style is asked for.
  LoadedSiege loaded = loadSiegeFile(path);
  if (!loaded.siege) {
    console.print(loaded.error);
    console.waitForKey();
    return 1;
  }
  const std::optional<std::string> answer = console.ask("Wybierz styl prezentacji (2 lub 3):");
  if (!answer) return 0;
  PlaybackStart start;
  start.style = styleFromAnswer(*answer);
  start.debug = debug;
  console.print("");
  console.print("WCISNIJ SPACJE!");
  console.print("Wczytywanie danych o oblezeniu.");
  Siege& siege = *loaded.siege;
  for (const std::string& line : rosterLines(siege)) console.print(line);
  for (const std::string& line : siege.skipped) console.print(line);
  console.print("Wczytywanie grafiki.");
  const std::optional<platform::Key> key = console.waitForKey(3000);
  if (!key) return 0;
  // "WCISNIJ SPACJE!" asked for the space bar: that one press starts playback.
  start.playing = *key == platform::Key::kSpace;
  runPlayback(window, canvas, siege, start);
  // The end page is shown, then a key ends the program.
  console.clear();
  console.print("endzik");
  console.waitForKey();
  return 0;
}

}  // namespace

int runWindowProgram(const std::vector<std::string>& args, bool debug) {
  std::string error;
  std::unique_ptr<platform::SurfaceWindow> window =
      platform::SurfaceWindow::open(kScreenWidth, kScreenHeight, error);
  if (!window) {
    std::cerr << "oblegplay: nie mozna otworzyc okna: " << error << "\n";
    return 1;
  }
  platform::Canvas canvas(kScreenWidth, kScreenHeight, replay::glyphs8x8());
  PlayerConsole console(*window, canvas);
  console.show();

  const PlayerArguments arguments = readPlayerArguments(args);
  for (const std::string& line : arguments.echo) console.print(line);
  std::string path = arguments.replayPath;
  if (path.empty()) path = platform::chooseFileInWindow("Wybierz katalog.").value_or("");

  int exitCode = 0;
  if (path.empty()) {
    console.print("musisz wybrac katalog!");
    // Shown until a key is pressed: the window would otherwise close at once.
    console.waitForKey();
    exitCode = 1;  // nothing was played: a caller must not take it for success
  } else {
    // The title is UTF-8, as the path is; the system sees the path in its own form.
    const std::filesystem::path file = platform::pathFromUtf8(path);
    window->setTitle(file.filename().u8string().size() ? std::string(
        reinterpret_cast<const char*>(file.filename().u8string().c_str())) + " - oblegplay"
                                                       : std::string("oblegplay"));
    if (platform::isRegularFile(file) || platform::isFolder(file)) {
      exitCode = playFile(*window, canvas, console, path, debug);
    } else {
      console.print("nie ma takiego pliku: " + pathAsFontText(path));
      console.waitForKey();
      exitCode = 1;
    }
  }
  console.print("");
  return exitCode;
}

}  // namespace obleg::player
