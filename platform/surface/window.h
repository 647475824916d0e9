// The player's window: SDL2 shows a finished canvas (the page swap) and
// collects the keyboard and the mouse between two looks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/surface/canvas.h"

struct SDL_Window;

namespace obleg::platform {

enum class Key {
  kEscape, kSpace, kBackspace, kEnter, kOne, kTwo, kThree, kFour, kFive, kSix, kSeven,
  kLeft, kRight, kPageUp, kPageDown, kHome, kEnd, kH, kOther
};

// What happened since the last look. Presses are collected from the events,
// so a key or a click that went down and up between two looks still counts.
struct WindowInput {
  bool closed = false;          // the window's close button was pressed (stays so)
  std::vector<Key> keysPressed; // keys that went down (held-key repeats left out)
  std::vector<Key> keysRepeated; // the repeats of a held key, in order
  std::string typed;            // printable ASCII typed
  int mouseX = -1;              // -1, -1 while the mouse is outside the window
  int mouseY = -1;
  bool leftDown = false;        // left button held now
  bool leftPressed = false;     // left button went down
};

class SurfaceWindow {
 public:
  // Opens a window of the given size; nullptr and `error` when SDL cannot.
  static std::unique_ptr<SurfaceWindow> open(int width, int height, std::string& error);
  ~SurfaceWindow();
  SurfaceWindow(const SurfaceWindow&) = delete;
  SurfaceWindow& operator=(const SurfaceWindow&) = delete;

  // The title bar's text (UTF-8).
  void setTitle(const std::string& title);
  // Copies the finished canvas into the window and shows it.
  void show(Canvas& canvas);
  WindowInput look();

 private:
  explicit SurfaceWindow(SDL_Window* window) : window_(window) {}
  SDL_Window* window_;
  bool mouseInside_ = false;
  bool closed_ = false;
};

void sleepMilliseconds(int milliseconds);

}  // namespace obleg::platform
