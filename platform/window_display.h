// Reaching the window system before FLTK is asked to: FLTK ends the program
// when it cannot open its display, so a program that can do without a window
// asks here first.
#pragma once

namespace obleg::platform {

// True when FLTK has a display to draw on (opened now or earlier).
bool openWindowDisplay();

// True once a display was opened, without opening one.
bool windowDisplayIsOpen();

}  // namespace obleg::platform
