#include "platform/window_display.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdlib>

namespace obleg::platform {

// FLTK speaks X11 only: a Wayland desktop is reached through its X server.
bool openWindowDisplay() {
  if (fl_display != nullptr) return true;
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') return false;
  Display* display = XOpenDisplay(name);
  if (display == nullptr) return false;
  fl_open_display(display);
  return true;
}

bool windowDisplayIsOpen() { return fl_display != nullptr; }

}  // namespace obleg::platform
