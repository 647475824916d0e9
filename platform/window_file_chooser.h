// The window system's file-open dialog.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace obleg::platform {

// Shows the desktop's file-open dialog for an existing file, starting in the
// current folder and listing every file. `title` is UTF-8. Returns the chosen
// file's full path as the file system spells it, an empty text when the user
// cancelled, and nullopt when no window system can be reached (no display set,
// or the display cannot be opened).
std::optional<std::string> chooseFileInWindow(const std::string& title);

}  // namespace obleg::platform
