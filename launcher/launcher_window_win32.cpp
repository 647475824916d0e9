// The launcher window drawn with the system's own controls (Windows): the
// same places, texts, tooltips and enabled states as the FLTK window.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "launcher/child_program_starter.h"
#include "launcher/launcher_window.h"
#include "launcher/progress_log.h"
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
// While the analyzer runs, the window answers at least this often.
constexpr int kIdleMilliseconds = 50;

// Shows the analysis' progress in the window's output view, as the progress
// log lays it out.
class ProgressView : public AnalysisListener {
 public:
  ProgressView(platform::NativeWindow& window, ControlId view, const bool& stop)
      : window_(window), view_(view), stop_(stop) {}

  void status(const std::string& line) override { show(log_.status(line)); }
  void analyzerOutput(std::string_view output) override { show(log_.output(output)); }
  void message(const std::string& title, const std::string& text) override {
    if (stop_) return;  // the user closed the window or stopped the run: no box after it
    window_.showMessage(title, text, false);
  }
  bool stopRequested() override { return stop_; }
  void bytesReceived(std::uint64_t bytes) { show(log_.bytesReceived(bytes)); }

 private:
  void show(const ProgressLog::Change& change) {
    if (change.wholeText) {
      window_.replaceText(view_, log_.text());
    } else if (!change.appended.empty()) {
      window_.appendText(view_, change.appended);
    } else {
      return;
    }
    platform::dispatchEvents(0);
  }

  platform::NativeWindow& window_;
  ControlId view_;
  const bool& stop_;
  ProgressLog log_;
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
  window_.setTooltip(reportBox_,
                     "Po zakończeniu analizy otwiera stronę podsumowania w przeglądarce.");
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
