// Opening a page (or any document) in the program the user chose for it:
// the summary page in the browser.
#pragma once

#include <filesystem>

namespace obleg::platform {

// Starts the user's program for `document` and returns at once; false when
// none could be started. Linux: xdg-open found on PATH (absolute folders only,
// so a file in the working folder is never taken), started detached. Windows:
// the shell's "open" action for the file (ShellExecuteW).
bool openDocument(const std::filesystem::path& document);

}  // namespace obleg::platform
