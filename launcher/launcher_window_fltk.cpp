// The launcher window drawn with FLTK.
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

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "launcher/child_program_starter.h"
#include "platform/http/http_download.h"

namespace obleg::launcher {

namespace {

constexpr int kFontSize = 10;
// The output view sits below the frame, in a size that reads easily.
constexpr int kOutputFontSize = 13;
constexpr int kWindowHeight = 740;
constexpr char kAnalyseLabel[] = "Analizuj raport";
constexpr char kStopLabel[] = "Przerwij";

// The link entry field: a text of several lines pasted into it (links copied
// from a forum post) goes to `multiLinePaste` instead of the field, which
// holds one line.
class LinkEntryField : public Fl_Input {
 public:
  LinkEntryField(int x, int y, int w, int h) : Fl_Input(x, y, w, h) {}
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
constexpr int kEntryFieldHeight = 25;

void registerListFrame() {
  auto inset = [](int pixels) { return static_cast<uchar>(pixels); };
  Fl::set_boxtype(kListFrame, drawListFrame, inset(Fl::box_dx(FL_DOWN_BOX)),
                  inset(kEntryFieldHeight + Fl::box_dy(FL_DOWN_BOX)),
                  inset(Fl::box_dw(FL_DOWN_BOX)),
                  inset(kEntryFieldHeight + Fl::box_dh(FL_DOWN_BOX)));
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
  std::fprintf(stderr, "Bład: Bład krytyczny!\n");
  std::exit(1);
}

}  // namespace

class LauncherWindow::Parts {
 public:
  Parts(LauncherModel& model, LauncherPlaces places);
  ~Parts();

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
  window_ = std::make_unique<Fl_Double_Window>(600, kWindowHeight, "Raportownik raportów");
  window_->callback(onClose, this);

  Fl_Box* frame = withFont(new Fl_Box(FL_ENGRAVED_FRAME, 10, 10, 580, 580, "Etap 1"));
  frame->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
  Fl_Box* heading = withFont(new Fl_Box(100, 50, 300, 100, "Wybierz formę analizy raportu"));
  heading->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);

  singleOption_ = withFont(new Fl_Round_Button(100, 100, 300, 25, "Analiza pojedyńczego raportu"));
  singleOption_->type(FL_RADIO_BUTTON);
  singleOption_->tooltip("gdy szybko chcesz zozbaczyć statystykę");
  singleOption_->callback(onOption, this);

  singleLink_ = withTextFont(new Fl_Input(100, 130, 280, 25));
  singleLink_->when(FL_WHEN_CHANGED);
  singleLink_->callback(onFieldChanged, this);

  videoBox_ = withFont(
      new Fl_Check_Button(100, 160, 300, 25, "Po zakończeniu pokaż wideo analizę."));
  videoBox_->callback(onFieldChanged, this);

  multiOption_ = withFont(new Fl_Round_Button(100, 250, 300, 25, "Analizy kilku raportów"));
  multiOption_->type(FL_RADIO_BUTTON);
  multiOption_->tooltip("gdy chcesz zrobić statystykę z wojny, sparingów");
  multiOption_->callback(onOption, this);

  addButton_ = withFont(new Fl_Button(400, 250, 100, 25, "Dodaj link"));
  addButton_->callback(onAddLink, this);

  auto* list = new LinkListBrowser(100, 280, 400, 150);
  list->box(kListFrame);
  withTextFont(list);
  linkList_ = list;
  auto* entry = withTextFont(new LinkEntryField(100, 280, 280, 25));
  entry->multiLinePaste = [this](const char* text, int length) { return pasteLinks(text, length); };
  linkEntry_ = entry;
  list->coverWith(linkEntry_);

  removeButton_ = withFont(new Fl_Button(150, 440, 100, 25, "Usuń"));
  removeButton_->callback(onRemoveLink, this);
  clearButton_ = withFont(new Fl_Button(350, 440, 100, 25, "Wyczyść"));
  clearButton_->callback(onClearLinks, this);

  folderLabel_ = withFont(new Fl_Box(100, 470, 150, 25, "Katalog dla raportu:"));
  folderLabel_->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  folderField_ = withTextFont(new Fl_Input(250, 470, 250, 25));
  folderField_->value(model_.folderText().c_str());
  folderField_->when(FL_WHEN_CHANGED);
  folderField_->callback(onFieldChanged, this);

  // What the analyzer prints, and which page is being fetched.
  progressText_ = std::make_unique<Fl_Text_Buffer>();
  progressView_ = withTextFont(new Fl_Text_Display(10, 595, 580, kWindowHeight - 605));
  progressView_->textsize(kOutputFontSize);
  progressView_->buffer(progressText_.get());
  progressView_->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);

  analyseButton_ = withFont(new Fl_Button(400, 550, 150, 25, kAnalyseLabel));
  analyseButton_->callback(onAnalyse, this);
  reportBox_ = withFont(new Fl_Check_Button(100, 550, 300, 25, "Po zakończeniu pokaż raport."));
  reportBox_->tooltip("Po zakończeniu analizy otwiera stronę podsumowania w przeglądarce.");
  reportBox_->callback(onFieldChanged, this);

  window_->end();
  window_->position((Fl::w() - window_->w()) / 2, (Fl::h() - window_->h()) / 2);
  applyEnabledStates();
}

LauncherWindow::Parts::~Parts() {
  // The view refers to the buffer: the window goes first.
  window_.reset();
}

void LauncherWindow::Parts::show() { window_->show(); }

void LauncherWindow::Parts::applyEnabledStates() {
  const EnabledStates states = model_.updateEnabledStates();
  const bool single = model_.mode() == AnalysisMode::single;
  singleOption_->value(single ? 1 : 0);
  multiOption_->value(single ? 0 : 1);
  for (Fl_Widget* widget : std::initializer_list<Fl_Widget*>{singleLink_, videoBox_}) {
    setEnabled(widget, states.singleControls);
  }
  for (Fl_Widget* widget : std::initializer_list<Fl_Widget*>{
           addButton_, linkEntry_, linkList_, removeButton_, clearButton_, folderLabel_,
           folderField_}) {
    setEnabled(widget, states.multiControls);
  }
}

bool LauncherWindow::Parts::pasteLinks(const char* text, int length) {
  std::string_view pasted(text, static_cast<size_t>(length));
  // Line ends after the last link do not make a text of several lines.
  const size_t last = pasted.find_last_not_of(" \t\r\n");
  if (last == std::string_view::npos) return false;
  if (pasted.substr(0, last).find_first_of("\r\n") == std::string_view::npos) return false;
  model_.addPastedLinks(pasted);
  linkEntry_->value("");
  showLinks();
  return true;
}

void LauncherWindow::Parts::showLinks() {
  linkList_->clear();
  for (const std::string& link : model_.links()) {
    // "@" starts a format code in a browser line; "@." ends them, so links show as typed.
    linkList_->add(("@." + link).c_str());
  }
  linkList_->redraw();
}

void LauncherWindow::Parts::onOption(Fl_Widget* widget, void* self) {
  auto* window = static_cast<LauncherWindow::Parts*>(self);
  window->model_.chooseMode(widget == window->singleOption_ ? AnalysisMode::single
                                                            : AnalysisMode::multi);
  window->applyEnabledStates();
}

void LauncherWindow::Parts::onAddLink(Fl_Widget*, void* self) {
  auto* window = static_cast<LauncherWindow::Parts*>(self);
  window->model_.addLink(window->linkEntry_->value());
  window->linkEntry_->value("");
  window->showLinks();
}

void LauncherWindow::Parts::onRemoveLink(Fl_Widget*, void* self) {
  auto* window = static_cast<LauncherWindow::Parts*>(self);
  const int line = window->linkList_->value();  // 1-based, 0 when nothing is selected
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
  window->model_.setSingleLink(window->singleLink_->value());
  window->model_.setFolderText(window->folderField_->value());
  window->model_.setShowVideo(window->videoBox_->value() != 0);
  window->model_.setShowReport(window->reportBox_->value() != 0);
}

void LauncherWindow::Parts::onAnalyse(Fl_Widget*, void* self) {
  static_cast<LauncherWindow::Parts*>(self)->analyse();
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
  if (busy_) {
    stop_ = true;
    analyseButton_->deactivate();
    return;
  }
  busy_ = true;
  stop_ = false;
  analyseButton_->label(kStopLabel);
  window_->cursor(FL_CURSOR_WAIT);
  progressText_->text("");

  // Downloads and the analyzer's run keep the window drawn and answering.
  ProgressView progress(progressView_, progressText_.get(), stop_);
  platform::CurlDownloader downloader(platform::DownloadLimits{},
                                      [this, &progress](std::uint64_t received, std::uint64_t) {
                                        progress.bytesReceived(received);
                                        Fl::check();
                                        return !stop_;
                                      });
  ChildProgramStarter programs([] { Fl::wait(0.05); }, [this] { return stop_; });
  runAnalysis(model_.request(), places_, downloader, programs, progress);

  window_->cursor(FL_CURSOR_DEFAULT);
  analyseButton_->label(kAnalyseLabel);
  analyseButton_->activate();
  busy_ = false;
}

}  // namespace obleg::launcher
