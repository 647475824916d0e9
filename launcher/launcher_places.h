// The launcher's places on this system: the base folder (with its fallback
// among the user's data), the working and program folders, and how the
// summary page is opened.
#pragma once

#include "launcher/analysis.h"

namespace obleg::launcher {

LauncherPlaces findLauncherPlaces();

}  // namespace obleg::launcher
