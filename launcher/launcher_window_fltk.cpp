// The launcher window drawn with FLTK, from the table in launcher_layout.h.
#include "launcher/launcher_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Tooltip.H>
#include <FL/fl_ask.H>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "launcher/child_program_starter.h"
#include "launcher/launcher_layout.h"
#include "platform/http/http_download.h"

namespace obleg::launcher {

namespace {

constexpr int kFontSize = 10;
// The output view sits below the frame, in a size that reads easily.
constexpr int kOutputFontSize = 13;

// A one-line field. In the link entry field a text of several lines pasted
// into it (links copied from a forum post) goes to `multiLinePaste` instead of
// the field, which holds one line.
class EditField : public Fl_Input {
 public:
  EditField(int x, int y, int w, int h) : Fl_Input(x, y, w, h) {}
  std::function<bool(const char*, int)> multiLinePaste;

  int handle(int event) override {
    if (event == FL_PASTE && multiLinePaste && Fl::event_text() != nullptr &&
        multiLinePaste(Fl::event_text(), Fl::event_length())) {
      return 1;
    }
    return Fl_Input::handle(event);
  }
};

// The link entry field lies over the top of the link list. The field is
// added after the list, so it takes the clicks; whenever the list paints
// itself whole, the field is painted again on top of it.
class LinkListBrowser : public Fl_Hold_Browser {
 public:
  LinkListBrowser(int x, int y, int w, int h) : Fl_Hold_Browser(x, y, w, h) {}
  void coverWith(Fl_Widget* cover) { cover_ = cover; }

 protected:
  void draw() override {
    const bool whole = (damage() & FL_DAMAGE_ALL) != 0;
    Fl_Hold_Browser::draw();
    if (whole && cover_ != nullptr) cover_->redraw();
  }

 private:
  Fl_Widget* cover_ = nullptr;
};

// The list's own frame with room at its top for the entry field lying over
// it, so that no item hides under the field.
void drawListFrame(int x, int y, int w, int h, Fl_Color color) {
  fl_draw_box(FL_DOWN_BOX, x, y, w, h, color);
}

constexpr Fl_Boxtype kListFrame = FL_FREE_BOXTYPE;

void registerListFrame() {
  auto inset = [](int pixels) { return static_cast<uchar>(pixels); };
  Fl::set_boxtype(kListFrame, drawListFrame, inset(Fl::box_dx(FL_DOWN_BOX)),
                  inset(kLinkListTopInset + Fl::box_dy(FL_DOWN_BOX)),
                  inset(Fl::box_dw(FL_DOWN_BOX)),
                  inset(kLinkListTopInset + Fl::box_dh(FL_DOWN_BOX)));
}

template <typename Widget>
Widget* withFont(Widget* widget) {
  widget->labelfont(FL_HELVETICA);
  widget->labelsize(kFontSize);
  return widget;
}

template <typename Field>
Field* withTextFont(Field* field) {
  field->textfont(FL_HELVETICA);
  field->textsize(kFontSize);
  return withFont(field);
}

void setEnabled(Fl_Widget* widget, bool enabled) {
  if (enabled) {
    widget->activate();
  } else {
    widget->deactivate();
  }
}

constexpr int kKeptOutput = 64 * 1024;  // bytes of output the view holds

std::string byteCount(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " B";
  return std::to_string(bytes / 1024) + " KB";
}

// Shows the analysis' progress in the window's output view: status lines,
// the analyzer's output, and the bytes of the link being fetched on the line
// that names it.
class ProgressView : public AnalysisListener {
 public:
  ProgressView(Fl_Text_Display* view, Fl_Text_Buffer* text, const bool& stop)
      : view_(view), text_(text), stop_(stop) {}

  void status(const std::string& line) override {
    if (text_->length() > 0 && text_->char_at(text_->length() - 1) != '\n') append("\n");
    statusStart_ = text_->length();
    statusLine_ = line;
    shownBytes_ = 0;
    append(line + "\n");
  }
  void analyzerOutput(std::string_view output) override {
    statusStart_ = -1;
    std::string text;
    for (const char c : output) {
      if (c != '\r') text += c;
    }
    append(text);
  }
  void message(const std::string& title, const std::string& text) override {
    if (stop_) return;  // the user closed the window or stopped the run: no box after it
    fl_message_title(title.c_str());
    fl_message("%s", text.c_str());
  }
  bool stopRequested() override { return stop_; }

  // The link named by the last status line has brought `bytes` so far.
  void bytesReceived(std::uint64_t bytes) {
    if (statusStart_ < 0 || bytes == shownBytes_) return;
    shownBytes_ = bytes;
    text_->remove(statusStart_, text_->length());
    append(statusLine_ + " (pobrano " + byteCount(bytes) + ")\n");
  }

 private:
  void append(const std::string& text) {
    text_->append(text.c_str());
    // A long run prints thousands of lines: only the recent ones are kept.
    if (text_->length() > kKeptOutput) {
      const int removed = text_->line_start(text_->length() - kKeptOutput / 2);
      text_->remove(0, removed);
      statusStart_ = statusStart_ >= removed ? statusStart_ - removed : -1;
    }
    // Keep the newest line in sight (not the empty one after its line end).
    const int length = text_->length();
    view_->insert_position(length > 0 ? text_->line_start(length - 1) : 0);
    view_->show_insert_position();
    Fl::check();
  }

  Fl_Text_Display* view_;
  Fl_Text_Buffer* text_;
  const bool& stop_;
  int statusStart_ = -1;  // where the last status line begins; -1 after other output
  std::string statusLine_;
  std::uint64_t shownBytes_ = 0;
};

// Without a display the window cannot open: say so and end.
[[noreturn]] void windowFailed(const char*, ...) {
  std::fprintf(stderr, "%s: %s\n", kWindowFailedTitle, kWindowFailedText);
  std::exit(1);
}

// A widget of the row's kind, at its place, with its text and tooltip.
Fl_Widget* createWidget(const ControlLayout& row) {
  const auto [x, y, w, h] = row.box;
  // FLTK keeps the pointer: the table's texts live as long as the program.
  const char* text = row.text[0] != '\0' ? row.text : nullptr;
  Fl_Widget* widget = nullptr;
  switch (row.kind) {
    case ControlKind::groupFrame:
      widget = withFont(new Fl_Box(FL_ENGRAVED_FRAME, x, y, w, h, text));
      widget->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
      break;
    case ControlKind::heading:
      widget = withFont(new Fl_Box(x, y, w, h, text));
      widget->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
      break;
    case ControlKind::fieldLabel:
      widget = withFont(new Fl_Box(x, y, w, h, text));
      widget->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
      break;
    case ControlKind::optionButton: {
      auto* button = withFont(new Fl_Round_Button(x, y, w, h, text));
      button->type(FL_RADIO_BUTTON);
      widget = button;
      break;
    }
    case ControlKind::checkBox:
      widget = withFont(new Fl_Check_Button(x, y, w, h, text));
      break;
    case ControlKind::editField:
      widget = withTextFont(new EditField(x, y, w, h));
      break;
    case ControlKind::listBox: {
      auto* list = new LinkListBrowser(x, y, w, h);
      list->box(kListFrame);
      widget = withTextFont(list);
      break;
    }
    case ControlKind::pushButton:
      widget = withFont(new Fl_Button(x, y, w, h, text));
      break;
    case ControlKind::textView: {
      auto* view = withTextFont(new Fl_Text_Display(x, y, w, h));
      view->textsize(kOutputFontSize);
      view->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
      widget = view;
      break;
    }
  }
  if (row.tooltip != nullptr) widget->tooltip(row.tooltip);
  return widget;
}

}  // namespace

class LauncherWindow::Parts {
 public:
  Parts(LauncherModel& model, LauncherPlaces places);
  ~Parts();

  void show();

 private:
  static void onOption(Fl_Widget* clicked, void* self);
  static void onAddLink(Fl_Widget* widget, void* self);
  static void onRemoveLink(Fl_Widget* widget, void* self);
  static void onClearLinks(Fl_Widget* widget, void* self);
  static void onFieldChanged(Fl_Widget* widget, void* self);
  static void onAnalyse(Fl_Widget* widget, void* self);
  static void onChronicle(Fl_Widget* widget, void* self);
  static void onClose(Fl_Widget* widget, void* self);
  // What a click on or an edit of `control` calls; null for none.
  static Fl_Callback* callbackOf(LauncherControl control);

  // The widget of `control`, as the type its kind creates.
  template <typename Widget>
  Widget* widget(LauncherControl control) const {
    return static_cast<Widget*>(widgets_[static_cast<std::size_t>(control)]);
  }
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
  // One for each row of the layout; owned by the window.
  std::array<Fl_Widget*, kLauncherControlCount> widgets_{};
};

LauncherWindow::LauncherWindow(LauncherModel& model, LauncherPlaces places)
    : parts_(std::make_unique<Parts>(model, std::move(places))) {}

LauncherWindow::~LauncherWindow() = default;

void LauncherWindow::show() { parts_->show(); }

int LauncherWindow::run() { return Fl::run(); }

LauncherWindow::Parts::Parts(LauncherModel& model, LauncherPlaces places)
    : model_(model), places_(std::move(places)) {
  Fl::fatal = windowFailed;
  registerListFrame();
  Fl_Tooltip::font(FL_HELVETICA);
  Fl_Tooltip::size(kFontSize);

  // Message boxes confirm with "OK".
  fl_close = "OK";
  window_ = std::make_unique<Fl_Double_Window>(kLauncherWidth, kLauncherHeight, kLauncherTitle);
  window_->callback(onClose, this);

  for (const ControlLayout& row : launcherLayout()) {
    Fl_Widget* created = createWidget(row);
    widgets_[static_cast<std::size_t>(row.control)] = created;
    Fl_Callback* callback = callbackOf(row.control);
    if (callback == nullptr) continue;
    // Fields tell every edit, not only the last.
    if (row.kind == ControlKind::editField) created->when(FL_WHEN_CHANGED);
    created->callback(callback, this);
  }

  auto* entry = widget<EditField>(LauncherControl::linkEntry);
  entry->multiLinePaste = [this](const char* text, int length) { return pasteLinks(text, length); };
  widget<LinkListBrowser>(LauncherControl::linkList)->coverWith(entry);
  widget<Fl_Input>(LauncherControl::folderField)->value(model_.folderText().c_str());
  progressText_ = std::make_unique<Fl_Text_Buffer>();
  widget<Fl_Text_Display>(LauncherControl::progressView)->buffer(progressText_.get());

  window_->end();
  window_->position((Fl::w() - window_->w()) / 2, (Fl::h() - window_->h()) / 2);
  applyEnabledStates();
}

LauncherWindow::Parts::~Parts() {
  // The view refers to the buffer: the window goes first.
  window_.reset();
}

void LauncherWindow::Parts::show() { window_->show(); }

Fl_Callback* LauncherWindow::Parts::callbackOf(LauncherControl control) {
  switch (control) {
    case LauncherControl::singleOption:
    case LauncherControl::multiOption:
      return onOption;
    case LauncherControl::singleLink:
    case LauncherControl::videoBox:
    case LauncherControl::folderField:
    case LauncherControl::reportBox:
      return onFieldChanged;
    case LauncherControl::addButton:
      return onAddLink;
    case LauncherControl::removeButton:
      return onRemoveLink;
    case LauncherControl::clearButton:
      return onClearLinks;
    case LauncherControl::analyseButton:
      return onAnalyse;
    case LauncherControl::chronicleButton:
      return onChronicle;
    default:
      return nullptr;
  }
}

void LauncherWindow::Parts::applyEnabledStates() {
  const EnabledStates states = model_.updateEnabledStates();
  const bool single = model_.mode() == AnalysisMode::single;
  widget<Fl_Button>(LauncherControl::singleOption)->value(single ? 1 : 0);
  widget<Fl_Button>(LauncherControl::multiOption)->value(single ? 0 : 1);
  for (const ControlLayout& row : launcherLayout()) {
    if (row.enabledWith == EnabledWith::always) continue;
    setEnabled(widgets_[static_cast<std::size_t>(row.control)], isEnabled(row.enabledWith, states));
  }
}

bool LauncherWindow::Parts::pasteLinks(const char* text, int length) {
  std::string_view pasted(text, static_cast<size_t>(length));
  // Line ends after the last link do not make a text of several lines.
  const size_t last = pasted.find_last_not_of(" \t\r\n");
  if (last == std::string_view::npos) return false;
  if (pasted.substr(0, last).find_first_of("\r\n") == std::string_view::npos) return false;
  model_.addPastedLinks(pasted);
  widget<Fl_Input>(LauncherControl::linkEntry)->value("");
  showLinks();
  return true;
}

void LauncherWindow::Parts::showLinks() {
  auto* linkList = widget<Fl_Hold_Browser>(LauncherControl::linkList);
  linkList->clear();
  for (const std::string& link : model_.links()) {
    // "@" starts a format code in a browser line; "@." ends them, so links show as typed.
    linkList->add(("@." + link).c_str());
  }
  linkList->redraw();
}

void LauncherWindow::Parts::onOption(Fl_Widget* clicked, void* self) {
  auto* window = static_cast<LauncherWindow::Parts*>(self);
  window->model_.chooseMode(
      clicked == window->widget<Fl_Widget>(LauncherControl::singleOption) ? AnalysisMode::single
                                                                          : AnalysisMode::multi);
  window->applyEnabledStates();
}

void LauncherWindow::Parts::onAddLink(Fl_Widget*, void* self) {
  auto* window = static_cast<LauncherWindow::Parts*>(self);
  auto* entry = window->widget<Fl_Input>(LauncherControl::linkEntry);
  window->model_.addLink(entry->value());
  entry->value("");
  window->showLinks();
}

void LauncherWindow::Parts::onRemoveLink(Fl_Widget*, void* self) {
  auto* window = static_cast<LauncherWindow::Parts*>(self);
  // 1-based, 0 when nothing is selected
  const int line = window->widget<Fl_Hold_Browser>(LauncherControl::linkList)->value();
  window->model_.removeLink(line > 0 ? std::optional<std::size_t>(line - 1) : std::nullopt);
  window->showLinks();
}

void LauncherWindow::Parts::onClearLinks(Fl_Widget*, void* self) {
  auto* window = static_cast<LauncherWindow::Parts*>(self);
  window->model_.clearLinks();
  window->showLinks();
}

void LauncherWindow::Parts::onFieldChanged(Fl_Widget*, void* self) {
  auto* window = static_cast<LauncherWindow::Parts*>(self);
  window->model_.setSingleLink(window->widget<Fl_Input>(LauncherControl::singleLink)->value());
  window->model_.setFolderText(window->widget<Fl_Input>(LauncherControl::folderField)->value());
  window->model_.setShowVideo(window->widget<Fl_Button>(LauncherControl::videoBox)->value() != 0);
  window->model_.setShowReport(window->widget<Fl_Button>(LauncherControl::reportBox)->value() != 0);
}

void LauncherWindow::Parts::onAnalyse(Fl_Widget*, void* self) {
  static_cast<LauncherWindow::Parts*>(self)->analyse();
}

void LauncherWindow::Parts::onChronicle(Fl_Widget*, void* self) {
  auto* window = static_cast<LauncherWindow::Parts*>(self);
  if (window->busy_) return;  // the analysis may still be writing it
  ProgressView progress(window->widget<Fl_Text_Display>(LauncherControl::progressView),
                        window->progressText_.get(), window->stop_);
  ChildProgramStarter programs([] { Fl::wait(0.05); }, [] { return false; });
  openChronicle(window->model_.chroniclePage(), window->places_, programs, progress);
}

void LauncherWindow::Parts::onClose(Fl_Widget*, void* self) {
  auto* window = static_cast<LauncherWindow::Parts*>(self);
  // Escape does not close the launcher, and nothing does while an analysis runs.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  // A running analysis stops at once: the download in progress is cancelled
  // and the analyzer ended; the launcher ends when it has unwound.
  window->stop_ = true;
  window->window_->hide();
}

void LauncherWindow::Parts::analyse() {
  // A click during a run is the "Przerwij" button.
  Fl_Widget* analyseButton = widget<Fl_Widget>(LauncherControl::analyseButton);
  if (busy_) {
    stop_ = true;
    analyseButton->deactivate();
    return;
  }
  busy_ = true;
  stop_ = false;
  analyseButton->label(kStopLabel);
  window_->cursor(FL_CURSOR_WAIT);
  progressText_->text("");

  // Downloads and the analyzer's run keep the window drawn and answering.
  ProgressView progress(widget<Fl_Text_Display>(LauncherControl::progressView), progressText_.get(),
                        stop_);
  platform::CurlDownloader downloader(platform::DownloadLimits{},
                                      [this, &progress](std::uint64_t received, std::uint64_t) {
                                        progress.bytesReceived(received);
                                        Fl::check();
                                        return !stop_;
                                      });
  ChildProgramStarter programs([] { Fl::wait(0.05); }, [this] { return stop_; });
  const AnalysisOutcome outcome =
      runAnalysis(model_.request(), places_, downloader, programs, progress);
  if (!outcome.stopped) model_.setChroniclePage(outcome.chroniclePage);
  applyEnabledStates();

  window_->cursor(FL_CURSOR_DEFAULT);
  analyseButton->label(launcherControl(LauncherControl::analyseButton).text);
  analyseButton->activate();
  busy_ = false;
}

}  // namespace obleg::launcher
