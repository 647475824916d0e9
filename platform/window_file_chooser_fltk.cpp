#include "platform/window_file_chooser.h"

#include <FL/Fl.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/x.H>

#include <cstdlib>

#include "platform/file_system.h"

namespace obleg {

namespace {

// FLTK ends the program when it cannot open its display, so the display is
// opened here first and handed over only when that worked. FLTK speaks X11
// only: a Wayland desktop is reached through its X server (DISPLAY).
bool openDisplay() {
  if (fl_display != nullptr) return true;
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') return false;
  Display* display = XOpenDisplay(name);
  if (display == nullptr) return false;
  fl_open_display(display);
  return true;
}

}  // namespace

std::optional<std::string> chooseFileInWindow(const std::string& title) {
  if (!openDisplay()) return std::nullopt;
  Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_FILE);
  chooser.title(title.c_str());
  // One entry that lists every file.
  chooser.filter("Wszystkie pliki.\t*");
  chooser.filter_value(0);
  const std::string start = currentFolder().string();
  if (!start.empty()) chooser.directory(start.c_str());
  // 0: a file was chosen; 1: cancelled; -1: the dialog failed.
  if (chooser.show() != 0 || chooser.filename() == nullptr) return std::string();
  return std::string(chooser.filename());
}

}  // namespace obleg
