// Choosing a file inside the report folder: the window system's file-open
// dialog when a display can be reached, otherwise the question is asked on
// the console with the dialog's title as the prompt.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace obleg::platform {

// The chosen path as the file system spells it; empty when cancelled (in the
// window: the user cancelled; on the console: an empty answer or the end of
// input). `title` is ISO-8859-2 text.
std::string chooseFile(std::string_view title, Console& console);

}  // namespace obleg::platform
