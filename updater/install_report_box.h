// The box that tells the user how an update installed after the updater's
// previous run went. Shown whether or not the updater was started hidden.
#pragma once

#include <string>

namespace obleg::updater {

// Shows `message` titled "Aktualizator" (as a warning unless `installed`) and
// waits for "OK". False when no window can be shown.
bool showInstallReport(bool installed, const std::string& message);

}  // namespace obleg::updater
