#include "platform/surface/window.h"

#include <SDL2/SDL.h>

namespace obleg::platform {

namespace {

Key keyOf(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_ESCAPE: return Key::kEscape;
    case SDL_SCANCODE_SPACE: return Key::kSpace;
    case SDL_SCANCODE_BACKSPACE: return Key::kBackspace;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::kEnter;
    case SDL_SCANCODE_1: return Key::kOne;
    case SDL_SCANCODE_2: return Key::kTwo;
    case SDL_SCANCODE_3: return Key::kThree;
    case SDL_SCANCODE_4: return Key::kFour;
    case SDL_SCANCODE_5: return Key::kFive;
    case SDL_SCANCODE_6: return Key::kSix;
    case SDL_SCANCODE_7: return Key::kSeven;
    case SDL_SCANCODE_LEFT: return Key::kLeft;
    case SDL_SCANCODE_RIGHT: return Key::kRight;
    case SDL_SCANCODE_PAGEUP: return Key::kPageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::kPageDown;
    case SDL_SCANCODE_HOME: return Key::kHome;
    case SDL_SCANCODE_END: return Key::kEnd;
    case SDL_SCANCODE_H: return Key::kH;
    default: return Key::kOther;
  }
}

}  // namespace

std::unique_ptr<SurfaceWindow> SurfaceWindow::open(int width, int height, std::string& error) {
  // The canvas is finished in memory and copied as it is: a plain framebuffer
  // blit does that. SDL's default would upload it as a GL texture every frame,
  // which on a software GL (no GPU driver, a virtual display) took six times
  // the processor time of the whole player. An environment variable of the
  // same name still decides otherwise.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, 0);
  if (window == nullptr) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_StartTextInput();
  return std::unique_ptr<SurfaceWindow>(new SurfaceWindow(window));
}

// SDL itself stays initialised: the program ends soon after its window.
// SDL_Quit would unload the X11 and D-Bus libraries it loaded, leaving their
// caches as leaks that nothing can attribute any more.
SurfaceWindow::~SurfaceWindow() { SDL_DestroyWindow(window_); }

void SurfaceWindow::setTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

void SurfaceWindow::show(Canvas& canvas) {
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target == nullptr) return;
  SDL_BlitSurface(canvas.surface(), nullptr, target, nullptr);
  SDL_UpdateWindowSurface(window_);
}

WindowInput SurfaceWindow::look() {
  WindowInput input;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_KEYDOWN:
        if (event.key.repeat == 0) {
          input.keysPressed.push_back(keyOf(event.key.keysym.scancode));
        } else {
          input.keysRepeated.push_back(keyOf(event.key.keysym.scancode));
        }
        break;
      case SDL_TEXTINPUT:
        for (const char* c = event.text.text; *c != '\0'; ++c)
          if (*c >= 0x20 && *c < 0x7f) input.typed += *c;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) input.leftPressed = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_ENTER) mouseInside_ = true;
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) mouseInside_ = false;
        break;
      case SDL_MOUSEMOTION:
        mouseInside_ = true;
        break;
      default:
        break;
    }
  }
  input.closed = closed_;
  int x = 0, y = 0;
  const Uint32 buttons = SDL_GetMouseState(&x, &y);
  input.leftDown = (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0;
  if (mouseInside_) {
    input.mouseX = x;
    input.mouseY = y;
  }
  return input;
}

void sleepMilliseconds(int milliseconds) { SDL_Delay(static_cast<Uint32>(milliseconds)); }

}  // namespace obleg::platform
