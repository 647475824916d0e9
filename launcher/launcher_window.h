// The launcher's window: it draws the model and forwards every event to it;
// an analysis runs inside the button's event, with the window redrawn from the
// download's progress and while the analyzer runs. During a run the analyse
// button reads "Przerwij"; it and closing the window stop the run.
// Drawn with FLTK on Linux (launcher_window_fltk.cpp) and with the system's
// own controls on Windows (launcher_window_win32.cpp), both from the table of
// controls in launcher_layout.h.
#pragma once

#include <memory>

#include "launcher/analysis.h"
#include "launcher/launcher_model.h"

namespace obleg::launcher {

class LauncherWindow {
 public:
  // Ends the program with the message "Bład krytyczny!" when no window can be opened.
  LauncherWindow(LauncherModel& model, LauncherPlaces places);
  ~LauncherWindow();
  LauncherWindow(const LauncherWindow&) = delete;
  LauncherWindow& operator=(const LauncherWindow&) = delete;

  void show();
  // Runs the window's event loop until the window is closed; the program's exit code.
  int run();

  class Parts;

 private:
  std::unique_ptr<Parts> parts_;
};

}  // namespace obleg::launcher
