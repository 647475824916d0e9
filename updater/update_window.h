// The updater's window: the change list in a multi-line view and the
// "Aktualizuj" button. Shown only when a newer version exists.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "updater/updater.h"

namespace obleg::updater {

// How the update window ended.
enum class UpdateWindowEnd {
  noWindow,   // no window could be opened
  closed,     // closed by the user, also while the downloads ran
  installed,  // the update was installed, or is to be once the updater has ended
  failed,     // the update was refused or failed, and the user was told why
};

// Shows the window with `changes` and runs its event loop until the window
// is closed or an update was attempted. On "Aktualizuj" the user is asked to
// close the launcher first ("OK" or "Anuluj"), then `install` runs; whether
// the update was installed is shown.
UpdateWindowEnd runUpdateWindow(const std::vector<std::string>& changes,
                                const std::function<InstallOutcome()>& install);

// How a window in which "Aktualizuj" gave `outcome` ended; `windowShown`:
// the window was still open when the install returned (closing it cancels).
inline UpdateWindowEnd windowEndAfterInstall(const InstallOutcome& outcome, bool windowShown) {
  if (outcome.installed || outcome.pending) return UpdateWindowEnd::installed;
  return windowShown ? UpdateWindowEnd::failed : UpdateWindowEnd::closed;
}

// Called from a download's progress: lets an open window redraw and answer
// while the download runs. False once the user has closed the window, which
// cancels the download; true when no window is open.
bool keepWindowResponsive();

// Waits up to `seconds` for window events (or simply waits when no window is open).
void waitForWindowEvents(double seconds);

}  // namespace obleg::updater
