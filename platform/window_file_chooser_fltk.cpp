#include "platform/window_file_chooser.h"

#include <FL/Fl.H>
#include <FL/Fl_Native_File_Chooser.H>

#include "platform/file_system.h"
#include "platform/window_display.h"

namespace obleg::platform {

std::optional<std::string> chooseFileInWindow(const std::string& title) {
  // FLTK would end the program without a display: the console asks instead.
  if (!openWindowDisplay()) return std::nullopt;
  Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_FILE);
  chooser.title(title.c_str());
  // One entry that lists every file.
  chooser.filter("Wszystkie pliki.\t*");
  chooser.filter_value(0);
  const std::string start = currentFolder().string();
  if (!start.empty()) chooser.directory(start.c_str());
  // 0: a file was chosen; 1: cancelled; -1: the dialog failed.
  if (chooser.show() != 0 || chooser.filename() == nullptr) return std::string();
  return std::string(chooser.filename());
}

}  // namespace obleg::platform
