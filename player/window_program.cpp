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
#include "player/window_playback.h"
#include "replay/glyphs_8x8.h"

namespace obleg {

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
    std::cout << line << std::endl;
    show();
  }

  // One line typed by the user; nullopt when the window was closed.
  std::optional<std::string> ask(const std::string& prompt) {
    screen_.startPrompt(prompt);
    std::cout << prompt << "? " << std::flush;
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
  // that many milliseconds. False when the window was closed.
  bool waitForKey(std::optional<int> limitMs = std::nullopt) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
      sleepMilliseconds(kLookEveryMs);
      const WindowInput input = window_.look();
      if (input.closed) return false;
      if (!input.keysPressed.empty()) return true;
      const auto waited = std::chrono::steady_clock::now() - start;
      if (limitMs && waited >= std::chrono::milliseconds(*limitMs)) return true;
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

bool isFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(pathFromUtf8(path), error);
}

// Loading and playback of an existing replay file.
void playFile(SurfaceWindow& window, Canvas& canvas, PlayerConsole& console,
              const std::string& path) {
  console.print("robimy - " + path);
  const std::optional<std::string> answer = console.ask("Wybierz styl prezentacji (2 lub 3):");
  if (!answer) return;
  const PresentationStyle style = styleFromAnswer(*answer);
  console.print("");
  console.print("WCISNIJ SPACJE!");
  console.print("Wczytywanie danych o oblezeniu.");
  std::optional<Siege> siege = loadSiegeFile(path);
  if (!siege) {
    console.print("nie mozna otworzyc pliku: " + path);
    console.waitForKey();
    return;
  }
  for (const std::string& line : rosterLines(*siege)) console.print(line);
  for (const std::string& line : siege->skipped) console.print(line);
  console.print("Wczytywanie grafiki.");
  if (!console.waitForKey(3000)) return;
  runPlayback(window, canvas, *siege, style);
  // The end page is shown, then a key ends the program.
  console.clear();
  console.print("endzik");
  console.waitForKey();
}

}  // namespace

int runWindowProgram(const std::vector<std::string>& args) {
  std::string error;
  std::unique_ptr<SurfaceWindow> window = SurfaceWindow::open(kScreenWidth, kScreenHeight, error);
  if (!window) {
    std::cerr << "oblegplay: nie mozna otworzyc okna: " << error << "\n";
    return 1;
  }
  Canvas canvas(kScreenWidth, kScreenHeight, glyphs8x8());
  PlayerConsole console(*window, canvas);
  console.show();

  const PlayerArguments arguments = readPlayerArguments(args);
  for (const std::string& line : arguments.echo) console.print(line);
  std::string path = arguments.replayPath;
  if (path.empty()) path = chooseFileInWindow("Wybierz katalog.").value_or("");

  if (!path.empty() && isFile(path)) {
    playFile(*window, canvas, console, path);
  } else {
    console.print("musisz wybrac katalog!");
    // Shown until a key is pressed: the window would otherwise close at once.
    console.waitForKey();
  }
  console.print("");
  return 0;
}

}  // namespace obleg
