// The update window described once: its title, size, the change list's view
// and the "Aktualizuj" button, and the texts of the boxes it asks and tells
// with. The FLTK and the Windows window are both built from these.
#pragma once

#include "platform/control_box.h"

namespace obleg::updater {

// Also the title of every message box the updater shows.
inline constexpr char kUpdaterTitle[] = "Aktualizator";
inline constexpr int kUpdateWindowWidth = 600;
inline constexpr int kUpdateWindowHeight = 480;
// The change list: read-only, wrapped at its edge.
inline constexpr platform::ControlBox kChangeViewBox{10, 10, 580, 430};
inline constexpr platform::ControlBox kUpdateButtonBox{220, 445, 140, 25};
inline constexpr char kUpdateButtonText[] = "Aktualizuj";
// Asked after "Aktualizuj", with the buttons "Anuluj" and "OK".
inline constexpr char kCloseLauncherQuestion[] = "Przed aktualizacją należy wyłączyć raportownik!";
inline constexpr char kCancelText[] = "Anuluj";

}  // namespace obleg::updater
