// The launcher window drawn with the system's own controls (Windows): the
// same places, texts, tooltips and enabled states as the FLTK window.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "launcher/child_program_starter.h"
#include "launcher/launcher_window.h"
#include "platform/http/http_download.h"
#include "platform/native_window.h"

namespace obleg::launcher {

namespace {

using platform::ControlBox;
using platform::ControlId;

constexpr int kFontPoints = 10;
constexpr int kWindowHeight = 740;
constexpr int kEntryFieldHeight = 25;
constexpr char kAnalyseLabel[] = "Analizuj raport";
constexpr char kStopLabel[] = "Przerwij";
constexpr std::size_t kKeptOutput = 64 * 1024;  // bytes of output the view holds
// While the analyzer runs, the window answers at least this often.
constexpr int kIdleMilliseconds = 50;

std::string byteCount(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " B";
  return std::to_string(bytes / 1024) + " KB";
}

// How much of `text` is whole UTF-8 characters: a read from the analyzer's
// pipe may end inside one, whose rest comes with the next read.
std::size_t wholeCharactersLength(std::string_view text) {
  const std::size_t size = text.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return needed > back ? size - back : size;
  }
  return size;
}

// Shows the analysis' progress in the window's output view: status lines,
// the analyzer's output, and the bytes of the link being fetched on the line
// that names it. The view's text is kept here too, so that a line can be
// rewritten and the oldest output dropped.
class ProgressView : public AnalysisListener {
 public:
  ProgressView(platform::NativeWindow& window, ControlId view, const bool& stop)
      : window_(window), view_(view), stop_(stop) {}

  void status(const std::string& line) override {
    if (!text_.empty() && text_.back() != '\n') append("\n");
    statusStart_ = static_cast<std::ptrdiff_t>(text_.size());
    statusLine_ = line;
    shownBytes_ = 0;
    append(line + "\n");
  }
  void analyzerOutput(std::string_view output) override {
    statusStart_ = -1;
    std::string text = pending_;
    for (const char c : output) {
      if (c != '\r') text += c;
    }
    const std::size_t whole = wholeCharactersLength(text);
    pending_ = text.substr(whole);
    text.resize(whole);
    append(text);
  }
  void message(const std::string& title, const std::string& text) override {
    if (stop_) return;  // the user closed the window or stopped the run: no box after it
    window_.showMessage(title, text, false);
  }
  bool stopRequested() override { return stop_; }

  // The link named by the last status line has brought `bytes` so far.
  void bytesReceived(std::uint64_t bytes) {
    if (statusStart_ < 0 || bytes == shownBytes_) return;
    shownBytes_ = bytes;
    text_.resize(static_cast<std::size_t>(statusStart_));
    text_ += statusLine_ + " (pobrano " + byteCount(bytes) + ")\n";
    window_.replaceText(view_, text_);
  }

 private:
  void append(const std::string& text) {
    if (text.empty()) return;
    text_ += text;
    // A long run prints thousands of lines: only the recent ones are kept.
    if (text_.size() > kKeptOutput) {
      const std::size_t lineEnd = text_.find('\n', text_.size() - kKeptOutput / 2);
      const std::size_t removed = lineEnd == std::string::npos ? 0 : lineEnd + 1;
      text_.erase(0, removed);
      const auto shift = static_cast<std::ptrdiff_t>(removed);
      statusStart_ = statusStart_ >= shift ? statusStart_ - shift : -1;
      window_.replaceText(view_, text_);
    } else {
      window_.appendText(view_, text);
    }
    platform::dispatchEvents(0);
  }

  platform::NativeWindow& window_;
  ControlId view_;
  const bool& stop_;
  std::string text_;
  std::string pending_;  // the start of a character whose rest has not come yet
  std::ptrdiff_t statusStart_ = -1;  // where the last status line begins; -1 after other output
  std::string statusLine_;
  std::uint64_t shownBytes_ = 0;
};

}  // namespace

class LauncherWindow::Parts {
 public:
  Parts(LauncherModel& model, LauncherPlaces places);

  void show() { window_.show(); }

 private:
  void applyEnabledStates();
  // A text with several lines pasted into the link entry field: each line
  // becomes a list item. False when the text is one line, for the field.
  bool pasteLinks(std::string_view pasted);
  void showLinks();
  void chooseMode(AnalysisMode mode);
  void addLink();
  void removeLink();
  void clearLinks();
  void fieldChanged();
  void close();
  void analyse();

  LauncherModel& model_;
  LauncherPlaces places_;
  bool busy_ = false;    // an analysis is running: no second one
  bool stop_ = false;    // the user asked the running analysis to stop
  bool closed_ = false;  // the window was closed during a run: the program ends after it

  platform::NativeWindow window_;
  ControlId singleOption_ = -1;
  ControlId singleLink_ = -1;
  ControlId videoBox_ = -1;
  ControlId multiOption_ = -1;
  ControlId addButton_ = -1;
  ControlId linkList_ = -1;
  ControlId linkEntry_ = -1;
  ControlId removeButton_ = -1;
  ControlId clearButton_ = -1;
  ControlId folderLabel_ = -1;
  ControlId folderField_ = -1;
  ControlId progressView_ = -1;
  ControlId analyseButton_ = -1;
  ControlId reportBox_ = -1;
};

LauncherWindow::Parts::Parts(LauncherModel& model, LauncherPlaces places)
    : model_(model),
      places_(std::move(places)),
      window_("Raportownik raportów", 600, kWindowHeight, kFontPoints) {
  if (!window_.isOpen()) {
    platform::showMessageBox("Bład", "Bład krytyczny!");
    std::exit(1);
  }
  window_.setCloseHandler([this] { close(); });
  window_.addGroupFrame({10, 10, 580, 580}, "Etap 1");
  window_.addStaticText({100, 50, 300, 100}, "Wybierz formę analizy raportu");

  singleOption_ = window_.addOptionButton({100, 100, 300, 25}, "Analiza pojedyńczego raportu",
                                          [this] { chooseMode(AnalysisMode::single); });
  window_.setTooltip(singleOption_, "gdy szybko chcesz zozbaczyć statystykę");
  singleLink_ = window_.addEditField({100, 130, 280, 25}, "", [this] { fieldChanged(); });
  videoBox_ = window_.addCheckBox({100, 160, 300, 25}, "Po zakończeniu pokaż wideo analizę.",
                                  [this] { fieldChanged(); });

  multiOption_ = window_.addOptionButton({100, 250, 300, 25}, "Analizy kilku raportów",
                                         [this] { chooseMode(AnalysisMode::multi); });
  window_.setTooltip(multiOption_, "gdy chcesz zrobić statystykę z wojny, sparingów");
  addButton_ = window_.addPushButton({400, 250, 100, 25}, "Dodaj link", [this] { addLink(); });

  // The link entry field lies over the top of the list, whose items begin below it.
  linkList_ = window_.addListBox({100, 280, 400, 150}, kEntryFieldHeight);
  linkEntry_ = window_.addEditField({100, 280, 280, kEntryFieldHeight}, "", {});
  window_.raiseAbove(linkEntry_, linkList_);
  window_.setPasteHandler(linkEntry_, [this](const std::string& text) { return pasteLinks(text); });

  removeButton_ = window_.addPushButton({150, 440, 100, 25}, "Usuń", [this] { removeLink(); });
  clearButton_ = window_.addPushButton({350, 440, 100, 25}, "Wyczyść", [this] { clearLinks(); });

  folderLabel_ = window_.addStaticText({100, 470, 150, 25}, "Katalog dla raportu:", true);
  folderField_ = window_.addEditField({250, 470, 250, 25}, model_.folderText(),
                                      [this] { fieldChanged(); });

  // What the analyzer prints, and which page is being fetched.
  progressView_ = window_.addTextView({10, 595, 580, kWindowHeight - 605}, kFontPoints);

  analyseButton_ = window_.addPushButton({400, 550, 150, 25}, kAnalyseLabel, [this] { analyse(); });
  reportBox_ = window_.addCheckBox({100, 550, 300, 25}, "Po zakończeniu pokaż raport.",
                                   [this] { fieldChanged(); });
  window_.setTooltip(reportBox_, "Po zakończeniu analizy otwiera stronę podsumowania w przeglądarce.");
  applyEnabledStates();
}

void LauncherWindow::Parts::applyEnabledStates() {
  const EnabledStates states = model_.updateEnabledStates();
  const bool single = model_.mode() == AnalysisMode::single;
  window_.setChecked(singleOption_, single);
  window_.setChecked(multiOption_, !single);
  for (const ControlId id : {singleLink_, videoBox_}) {
    window_.setEnabled(id, states.singleControls);
  }
  for (const ControlId id : {addButton_, linkEntry_, linkList_, removeButton_, clearButton_,
                             folderLabel_, folderField_}) {
    window_.setEnabled(id, states.multiControls);
  }
}

bool LauncherWindow::Parts::pasteLinks(std::string_view pasted) {
  // Line ends after the last link do not make a text of several lines.
  const size_t last = pasted.find_last_not_of(" \t\r\n");
  if (last == std::string_view::npos) return false;
  if (pasted.substr(0, last).find_first_of("\r\n") == std::string_view::npos) return false;
  model_.addPastedLinks(pasted);
  window_.setText(linkEntry_, "");
  showLinks();
  return true;
}

void LauncherWindow::Parts::showLinks() { window_.setListItems(linkList_, model_.links()); }

void LauncherWindow::Parts::chooseMode(AnalysisMode mode) {
  model_.chooseMode(mode);
  applyEnabledStates();
}

void LauncherWindow::Parts::addLink() {
  model_.addLink(window_.text(linkEntry_));
  window_.setText(linkEntry_, "");
  showLinks();
}

void LauncherWindow::Parts::removeLink() {
  model_.removeLink(window_.selectedItem(linkList_));
  showLinks();
}

void LauncherWindow::Parts::clearLinks() {
  model_.clearLinks();
  showLinks();
}

void LauncherWindow::Parts::fieldChanged() {
  model_.setSingleLink(window_.text(singleLink_));
  model_.setFolderText(window_.text(folderField_));
  model_.setShowVideo(window_.checked(videoBox_));
  model_.setShowReport(window_.checked(reportBox_));
}

void LauncherWindow::Parts::close() {
  // A running analysis stops at once: the download in progress is cancelled
  // and the analyzer ended; the launcher ends when it has unwound.
  stop_ = true;
  window_.hide();
  if (busy_) {
    closed_ = true;
  } else {
    platform::quitEventLoop(0);
  }
}

void LauncherWindow::Parts::analyse() {
  // A click during a run is the "Przerwij" button.
  if (busy_) {
    stop_ = true;
    window_.setEnabled(analyseButton_, false);
    return;
  }
  busy_ = true;
  stop_ = false;
  window_.setText(analyseButton_, kStopLabel);
  window_.setBusy(true);
  window_.replaceText(progressView_, "");

  // Downloads and the analyzer's run keep the window drawn and answering.
  ProgressView progress(window_, progressView_, stop_);
  platform::CurlDownloader downloader(platform::DownloadLimits{},
                                      [this, &progress](std::uint64_t received, std::uint64_t) {
                                        progress.bytesReceived(received);
                                        platform::dispatchEvents(0);
                                        return !stop_;
                                      });
  ChildProgramStarter programs([] { platform::dispatchEvents(kIdleMilliseconds); },
                               [this] { return stop_; });
  runAnalysis(model_.request(), places_, downloader, programs, progress);

  window_.setBusy(false);
  window_.setText(analyseButton_, kAnalyseLabel);
  window_.setEnabled(analyseButton_, true);
  busy_ = false;
  if (closed_) platform::quitEventLoop(0);
}

LauncherWindow::LauncherWindow(LauncherModel& model, LauncherPlaces places)
    : parts_(std::make_unique<Parts>(model, std::move(places))) {}

LauncherWindow::~LauncherWindow() = default;

void LauncherWindow::show() { parts_->show(); }

int LauncherWindow::run() { return platform::runEventLoop(); }

}  // namespace obleg::launcher
