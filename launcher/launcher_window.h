// The launcher's FLTK window: it draws the model and forwards every event to
// it; an analysis runs inside the button's event, with the window redrawn
// from the download's progress and while the analyzer runs. During a run the
// analyse button reads "Przerwij"; it and closing the window stop the run.
#pragma once

#include <memory>

#include "launcher/analysis.h"
#include "launcher/launcher_model.h"

class Fl_Box;
class Fl_Button;
class Fl_Check_Button;
class Fl_Double_Window;
class Fl_Hold_Browser;
class Fl_Input;
class Fl_Round_Button;
class Fl_Text_Buffer;
class Fl_Text_Display;
class Fl_Window;
class Fl_Widget;

namespace obleg::launcher {

class LauncherWindow {
 public:
  LauncherWindow(LauncherModel& model, LauncherPlaces places);
  ~LauncherWindow();
  LauncherWindow(const LauncherWindow&) = delete;
  LauncherWindow& operator=(const LauncherWindow&) = delete;

  void show();

 private:
  static void onOption(Fl_Widget* widget, void* self);
  static void onAddLink(Fl_Widget* widget, void* self);
  static void onRemoveLink(Fl_Widget* widget, void* self);
  static void onClearLinks(Fl_Widget* widget, void* self);
  static void onFieldChanged(Fl_Widget* widget, void* self);
  static void onAnalyse(Fl_Widget* widget, void* self);
  static void onClose(Fl_Widget* widget, void* self);

  void applyEnabledStates();
  // A text with several lines pasted into the link entry field: each line
  // becomes a list item. False when the text is one line, for the field.
  bool pasteLinks(const char* text, int length);
  void showLinks();
  void analyse();

  LauncherModel& model_;
  LauncherPlaces places_;
  bool busy_ = false;  // an analysis is running: no second one
  bool stop_ = false;  // the user asked the running analysis to stop

  std::unique_ptr<Fl_Double_Window> window_;
  std::unique_ptr<Fl_Text_Buffer> progressText_;
  // Owned by the window.
  Fl_Round_Button* singleOption_ = nullptr;
  Fl_Input* singleLink_ = nullptr;
  Fl_Check_Button* videoBox_ = nullptr;
  Fl_Round_Button* multiOption_ = nullptr;
  Fl_Button* addButton_ = nullptr;
  Fl_Hold_Browser* linkList_ = nullptr;
  Fl_Input* linkEntry_ = nullptr;
  Fl_Button* removeButton_ = nullptr;
  Fl_Button* clearButton_ = nullptr;
  Fl_Box* folderLabel_ = nullptr;
  Fl_Input* folderField_ = nullptr;
  Fl_Button* analyseButton_ = nullptr;
  Fl_Check_Button* reportBox_ = nullptr;
  Fl_Text_Display* progressView_ = nullptr;
};

}  // namespace obleg::launcher
