// The update window drawn with FLTK.
#include "updater/update_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/fl_ask.H>

#include <chrono>
#include <iostream>
#include <thread>

#include "platform/window_display.h"
#include "updater/change_view_text.h"
#include "updater/update_window_layout.h"

namespace obleg::updater {

namespace {

// Arial 10 pt on a 96 dpi screen; Helvetica is FLTK's name for that face.
constexpr Fl_Font kFont = FL_HELVETICA;
constexpr int kFontSize = 13;

struct WindowParts {
  Fl_Double_Window* window = nullptr;
  Fl_Button* button = nullptr;
  const std::function<InstallOutcome()>* install = nullptr;
  UpdateWindowEnd end = UpdateWindowEnd::closed;
};

// The open update window, for a download's progress to keep it answering;
// null while none is open (a message box shown before it, for one, is no
// window whose closing cancels anything).
Fl_Double_Window* openWindow = nullptr;

void onUpdate(Fl_Widget*, void* data) {
  WindowParts& parts = *static_cast<WindowParts*>(data);
  // A second click while the downloads run must not start a second update.
  parts.button->deactivate();
  fl_message_title(kUpdaterTitle);
  // "Anuluj" (or Escape, or closing the box) leaves the window as it was.
  if (fl_choice("%s", kCancelText, "OK", nullptr, kCloseLauncherQuestion) != 1) {
    parts.button->activate();
    return;
  }
  const InstallOutcome outcome = (*parts.install)();
  // Installed, or to be installed once the updater has ended: no failure.
  const bool wentWell = outcome.installed || outcome.pending;
  (wentWell ? std::cout : std::cerr) << "aktualizator: " << outcome.message << "\n";
  parts.end = windowEndAfterInstall(outcome, parts.window->shown());
  // A window closed during the downloads cancelled them: the user knows.
  if (parts.window->shown()) {
    fl_message_title(kUpdaterTitle);
    if (wentWell) {
      fl_message("%s", outcome.message.c_str());
    } else {
      fl_alert("%s", outcome.message.c_str());
    }
  }
  parts.window->hide();
}

}  // namespace

UpdateWindowEnd runUpdateWindow(const std::vector<std::string>& changes,
                                const std::function<InstallOutcome()>& install) {
  if (!platform::openWindowDisplay()) return UpdateWindowEnd::noWindow;
  // The message boxes confirm with "OK", as the launcher's do.
  fl_close = "OK";

  Fl_Double_Window window((Fl::w() - kUpdateWindowWidth) / 2,
                          (Fl::h() - kUpdateWindowHeight) / 2, kUpdateWindowWidth,
                          kUpdateWindowHeight, kUpdaterTitle);
  Fl_Text_Buffer buffer;
  // Read-only and wrapped at the view's edge: a change list is read, not edited.
  Fl_Text_Display view(kChangeViewBox.x, kChangeViewBox.y, kChangeViewBox.w, kChangeViewBox.h);
  view.buffer(&buffer);
  view.wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
  view.textfont(kFont);
  view.textsize(kFontSize);
  Fl_Button button(kUpdateButtonBox.x, kUpdateButtonBox.y, kUpdateButtonBox.w, kUpdateButtonBox.h,
                   kUpdateButtonText);
  button.labelfont(kFont);
  button.labelsize(kFontSize);
  window.end();

  buffer.text(changeViewText(changes).c_str());

  WindowParts parts{&window, &button, &install};
  button.callback(onUpdate, &parts);
  openWindow = &window;
  window.show();
  Fl::run();
  openWindow = nullptr;
  // The editor lets go of the buffer before the buffer goes.
  view.buffer(nullptr);
  return parts.end;
}

void waitForWindowEvents(double seconds) {
  if (platform::windowDisplayIsOpen()) {
    Fl::wait(seconds);
  } else {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
}

bool keepWindowResponsive() {
  if (openWindow == nullptr) return true;
  Fl::check();
  return openWindow->shown() != 0;
}

}  // namespace obleg::updater
