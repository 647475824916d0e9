/*
 * Shows the install report in an FLTK message box, after checking that a window display can be
 * opened.
 */
#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include "platform/window_display.h"
#include "updater/install_report_box.h"
#include "updater/update_window_layout.h"

namespace obleg::updater {

bool showInstallReport(bool installed, const std::string& message) {
  if (!platform::openWindowDisplay()) return false;
  fl_close = "OK";
  fl_message_title(kUpdaterTitle);
  if (installed) {
    // The message goes in through "%s", so a '%' in it is printed as it is.
    fl_message("%s", message.c_str());
  } else {
    fl_alert("%s", message.c_str());
  }
  return true;
}

}  // namespace obleg::updater
