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
  PlayerConsole(SurfaceWindow& window, Canvas& canvas) : window_(window), canvas_(canvas) {}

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
      sleepMilliseconds(kLookEveryMs);
      const WindowInput input = window_.look();
      if (input.closed) return std::nullopt;
      bool changed = !input.typed.empty();
      screen_.type(input.typed);
      for (Key key : input.keysPressed) {
        if (key == Key::kBackspace) {
          screen_.eraseLast();
          changed = true;
        } else if (key == Key::kEnter) {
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
  std::optional<Key> waitForKey(std::optional<int> limitMs = std::nullopt) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
      sleepMilliseconds(kLookEveryMs);
      const WindowInput input = window_.look();
      if (input.closed) return std::nullopt;
      if (!input.keysPressed.empty()) return input.keysPressed.front();
      const auto waited = std::chrono::steady_clock::now() - start;
      if (limitMs && waited >= std::chrono::milliseconds(*limitMs)) return Key::kOther;
    }
  }

  void clear() { screen_ = ConsoleScreen(); }
  void show() {
    screen_.draw(canvas_);
    window_.show(canvas_);
  }

 private:
  SurfaceWindow& window_;
  Canvas& canvas_;
  ConsoleScreen screen_;
};

// Loading and playback of an existing replay file; 1 when it held no siege.
int playFile(SurfaceWindow& window, Canvas& canvas, PlayerConsole& console,
             const std::string& path, bool debug) {
  console.print("robimy - " + pathAsFontText(path));
  const std::optional<std::string> answer = console.ask("Wybierz styl prezentacji (2 lub 3):");
  if (!answer) return 0;
  PlaybackStart start;
  start.style = styleFromAnswer(*answer);
  start.debug = debug;
  console.print("");
  console.print("WCISNIJ SPACJE!");
  console.print("Wczytywanie danych o oblezeniu.");
  LoadedSiege loaded = loadSiegeFile(path);
  if (!loaded.siege) {
    console.print(loaded.error);
    console.waitForKey();
    return 1;
  }
  Siege& siege = *loaded.siege;
  for (const std::string& line : rosterLines(siege)) console.print(line);
  for (const std::string& line : siege.skipped) console.print(line);
  console.print("Wczytywanie grafiki.");
  const std::optional<Key> key = console.waitForKey(3000);
  if (!key) return 0;
  // "WCISNIJ SPACJE!" asked for the space bar: that one press starts playback.
  start.playing = *key == Key::kSpace;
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
  std::unique_ptr<SurfaceWindow> window = SurfaceWindow::open(kScreenWidth, kScreenHeight, error);
  if (!window) {
    std::cerr << "oblegplay: nie mozna otworzyc okna: " << error << "\n";
    return 1;
  }
  Canvas canvas(kScreenWidth, kScreenHeight, replay::glyphs8x8());
  PlayerConsole console(*window, canvas);
  console.show();

  const PlayerArguments arguments = readPlayerArguments(args);
  for (const std::string& line : arguments.echo) console.print(line);
  std::string path = arguments.replayPath;
  if (path.empty()) path = chooseFileInWindow("Wybierz katalog.").value_or("");

  int exitCode = 0;
  if (path.empty()) {
    console.print("musisz wybrac katalog!");
    // Shown until a key is pressed: the window would otherwise close at once.
    console.waitForKey();
  } else {
    // The title is UTF-8, as the path is; the system sees the path in its own form.
    const std::filesystem::path file = pathFromUtf8(path);
    window->setTitle(file.filename().u8string().size() ? std::string(
        reinterpret_cast<const char*>(file.filename().u8string().c_str())) + " - oblegplay"
                                                       : std::string("oblegplay"));
    std::error_code missing;
    if (std::filesystem::exists(file, missing)) {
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
