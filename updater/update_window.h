// The updater's window: the change list in a multi-line view and the
// "Aktualizuj" button. Shown only when a newer version exists.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "updater/updater.h"

namespace obleg::updater {

// Shows the window with `changes` and runs its event loop until the window
// is closed or an update was attempted. On "Aktualizuj" the user is asked to
// close the launcher first ("OK" or "Anuluj"), then `install` runs; whether
// the update was installed is shown. False when no window could be opened.
bool runUpdateWindow(const std::vector<std::string>& changes,
                     const std::function<InstallOutcome()>& install);

// Called from a download's progress: lets an open window redraw and answer
// while the download runs. False once the user has closed the window, which
// cancels the download; true when no window is open.
bool keepWindowResponsive();

// Waits up to `seconds` for window events (or simply waits when no window is open).
void waitForWindowEvents(double seconds);

}  // namespace obleg::updater
