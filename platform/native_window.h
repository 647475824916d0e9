// A top-level window of the operating system's own standard controls, for the
// Windows builds of the launcher and the updater. Texts are UTF-8; positions
// and sizes are pixels of a 96 dpi screen inside the window's client area and
// are scaled to the screen's resolution. Controls are named by the id their
// `add...` call returned; their handlers run inside the event loop.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/control_box.h"

namespace obleg::platform {

using ControlId = int;

class NativeWindow {
 public:
  // A window titled `title` with a client area of `width` × `height`, centred
  // on the screen, with a caption and a close box and no resizing; not shown
  // yet. `fontPoints`: the size of Arial that every control uses.
  NativeWindow(const std::string& title, int width, int height, int fontPoints);
  ~NativeWindow();
  NativeWindow(const NativeWindow&) = delete;
  NativeWindow& operator=(const NativeWindow&) = delete;

  // False when the system refused the window; nothing else works then.
  bool isOpen() const;

  ControlId addGroupFrame(ControlBox box, const std::string& text);
  // A text at the box's top, or in its middle (a label beside a field).
  ControlId addStaticText(ControlBox box, const std::string& text, bool middle = false);
  // An option button whose dot the caller sets (setChecked): a click only calls `onClick`.
  ControlId addOptionButton(ControlBox box, const std::string& text, std::function<void()> onClick);
  ControlId addCheckBox(ControlBox box, const std::string& text, std::function<void()> onToggle);
  // A one-line text field; `onChange` after every edit, typed or pasted.
  ControlId addEditField(ControlBox box, const std::string& text, std::function<void()> onChange);
  // A single-selection list. Its items begin `topInset` pixels below its top
  // edge, leaving room for a control lying over that strip.
  ControlId addListBox(ControlBox box, int topInset);
  ControlId addPushButton(ControlBox box, const std::string& text, std::function<void()> onClick);
  // A multi-line read-only text with a vertical scroll bar, wrapped at its edge.
  ControlId addTextView(ControlBox box, int fontPoints);

  // Places `upper` over `lower` where they overlap: `upper` takes the clicks
  // and is drawn on top.
  void raiseAbove(ControlId upper, ControlId lower);
  void setTooltip(ControlId id, const std::string& text);
  // Text pasted into an edit field goes to `handler` first; when it returns
  // true the field keeps its text, otherwise it pastes as usual.
  void setPasteHandler(ControlId id, std::function<bool(const std::string&)> handler);

  void setText(ControlId id, const std::string& text);
  std::string text(ControlId id) const;
  void setEnabled(ControlId id, bool enabled);
  void setChecked(ControlId id, bool checked);
  bool checked(ControlId id) const;
  void setListItems(ControlId id, const std::vector<std::string>& items);
  std::optional<std::size_t> selectedItem(ControlId id) const;
  // Text views: `text` added at the end ("\n" ends a line), the end kept in sight.
  void appendText(ControlId id, const std::string& text);
  // Text views: the whole text replaced, the end kept in sight.
  void replaceText(ControlId id, const std::string& text);

  // Called when the user asks to close the window (close box, Alt+F4).
  void setCloseHandler(std::function<void()> handler);
  void show();
  void hide();
  bool isShown() const;
  // The hourglass over the window while a long task runs.
  void setBusy(bool busy);

  // A message box over the window with one "OK" button.
  void showMessage(const std::string& title, const std::string& text, bool warning);
  // A question with the buttons `cancelText` and "OK"; true for "OK".
  bool askOkOrCancel(const std::string& title, const std::string& text,
                     const std::string& cancelText);

  struct Parts;

 private:
  std::unique_ptr<Parts> parts_;
};

// A message box without a window of the program behind it.
void showMessageBox(const std::string& title, const std::string& text);

// The event loop: dispatches window events until `quitEventLoop` is called.
// Returns the code given to it.
int runEventLoop();
void quitEventLoop(int code);
// Dispatches the events that are waiting, after waiting up to `milliseconds`
// for the first one. False once the event loop has been asked to end.
bool dispatchEvents(int milliseconds);

}  // namespace obleg::platform
