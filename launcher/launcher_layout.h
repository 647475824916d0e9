// The launcher window described once: its title and size, and every control
// with its kind, place, text, tooltip and the analysis form that enables it.
// The FLTK and the Windows window are both built from this table, so a text
// or a position changes here only. Rows are in the order the controls are
// created: a later control lies over an earlier one where they overlap.
#pragma once

#include <array>
#include <cstddef>

#include "launcher/launcher_model.h"
#include "platform/control_box.h"

namespace obleg::launcher {

inline constexpr char kLauncherTitle[] = "Raportownik raportów";
inline constexpr int kLauncherWidth = 600;
inline constexpr int kLauncherHeight = 740;
// The analyse button's text while an analysis runs; a click then stops it.
inline constexpr char kStopLabel[] = "Przerwij";
// Told when no window can be opened, before the program ends.
inline constexpr char kWindowFailedTitle[] = "Bład";
inline constexpr char kWindowFailedText[] = "Bład krytyczny!";
// The link entry field lies over the top of the link list: the list's items
// begin this far below its top edge, the entry field's height.
inline constexpr int kLinkListTopInset = 25;

enum class ControlKind {
  groupFrame,    // an engraved frame with its text at the top left
  heading,       // a text at the top of its box
  fieldLabel,    // a text in the middle of its box, beside a field
  optionButton,  // one of a group of which one is chosen
  checkBox,
  editField,     // one line of text
  listBox,       // a list of which one item can be selected
  pushButton,
  textView,      // several read-only lines, wrapped, with a scroll bar
};

// Which analysis form a control belongs to: it is enabled only while that form is chosen.
// The chronicle button is enabled while there is a chronicle to open.
enum class EnabledWith { always, singleReport, severalReports, chronicle };

// Each control of the window; the value is its row in the table.
enum class LauncherControl {
  frame,
  heading,
  singleOption,
  singleLink,
  videoBox,
  multiOption,
  addButton,
  linkList,
  linkEntry,
  removeButton,
  clearButton,
  folderLabel,
  folderField,
  progressView,
  analyseButton,
  reportBox,
  chronicleButton,
};
inline constexpr std::size_t kLauncherControlCount = 17;

struct ControlLayout {
  LauncherControl control;
  ControlKind kind;
  platform::ControlBox box;
  const char* text;     // UTF-8; "" for none
  const char* tooltip;  // nullptr for none
  EnabledWith enabledWith;
};

// Whether a control enabled with `with` takes input in `states`.
constexpr bool isEnabled(EnabledWith with, const EnabledStates& states) {
  switch (with) {
    case EnabledWith::always:
      return true;
    case EnabledWith::singleReport:
      return states.singleControls;
    case EnabledWith::severalReports:
      return states.multiControls;
    case EnabledWith::chronicle:
      return states.chronicleButton;
  }
  return true;
}

using LauncherLayout = std::array<ControlLayout, kLauncherControlCount>;

// Every control, in the order of creation; row i is the control whose value is i.
const LauncherLayout& launcherLayout();

inline const ControlLayout& launcherControl(LauncherControl control) {
  return launcherLayout()[static_cast<std::size_t>(control)];
}

}  // namespace obleg::launcher
