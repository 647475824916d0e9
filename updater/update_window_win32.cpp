// The update window drawn with the system's own controls (Windows): the
// change list in a read-only text, "Aktualizuj" below it, the question and
// the outcome in message boxes.
#include <windows.h>

#include <iostream>
#include <memory>

#include "platform/native_window.h"
#include "updater/change_view_text.h"
#include "updater/update_window.h"
#include "updater/update_window_layout.h"

namespace obleg::updater {

namespace {

constexpr int kFontPoints = 10;

// The open update window, for the download's progress to keep it answering;
// null while none is open.
platform::NativeWindow* openWindow = nullptr;

}  // namespace

UpdateWindowEnd runUpdateWindow(const std::vector<std::string>& changes,
                                const std::function<InstallOutcome()>& install) {
  platform::NativeWindow window(kUpdaterTitle, kUpdateWindowWidth, kUpdateWindowHeight,
                                kFontPoints);
  if (!window.isOpen()) return UpdateWindowEnd::noWindow;
  UpdateWindowEnd end = UpdateWindowEnd::closed;
  const platform::ControlId view = window.addTextView(kChangeViewBox, kFontPoints);
  bool installing = false;
  platform::ControlId button = -1;
  button = window.addPushButton(kUpdateButtonBox, kUpdateButtonText, [&] {
    // A second click while the downloads run must not start a second update.
    window.setEnabled(button, false);
    if (!window.askOkOrCancel(kUpdaterTitle, kCloseLauncherQuestion, kCancelText)) {
      window.setEnabled(button, true);
      return;
    }
    installing = true;
    const InstallOutcome outcome = install();
    installing = false;
    // Installed, or to be installed once the updater has ended: no failure.
    const bool wentWell = outcome.installed || outcome.pending;
    (wentWell ? std::cout : std::cerr) << "aktualizator: " << outcome.message << "\n";
    end = windowEndAfterInstall(outcome, window.isShown());
    // A window closed during the downloads cancelled them: the user knows.
    if (window.isShown()) window.showMessage(kUpdaterTitle, outcome.message, !wentWell);
    window.hide();
    platform::quitEventLoop(0);
  });
  window.setCloseHandler([&] {
    window.hide();
    // During an install the loop ends once the install has unwound.
    if (!installing) platform::quitEventLoop(0);
  });
  // The change list is read from its top.
  window.setText(view, changeViewText(changes));

  openWindow = &window;
  window.show();
  platform::runEventLoop();
  openWindow = nullptr;
  return end;
}

void waitForWindowEvents(double seconds) {
  const int milliseconds = static_cast<int>(seconds * 1000);
  if (openWindow != nullptr) {
    platform::dispatchEvents(milliseconds);
  } else {
    Sleep(static_cast<DWORD>(milliseconds));
  }
}

bool keepWindowResponsive() {
  if (openWindow == nullptr) return true;
  platform::dispatchEvents(0);
  return openWindow->isShown();
}

}  // namespace obleg::updater
