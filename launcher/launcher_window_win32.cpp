// The launcher window drawn with the system's own controls (Windows), from
// the table in launcher_layout.h that the FLTK window is drawn from too.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "launcher/child_program_starter.h"
#include "launcher/launcher_layout.h"
#include "launcher/launcher_window.h"
#include "launcher/progress_log.h"
#include "platform/http/http_download.h"
#include "platform/native_window.h"

namespace obleg::launcher {

namespace {

using platform::ControlId;

constexpr int kFontPoints = 10;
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
  // The control of the row, of the row's kind, with its text and tooltip.
  ControlId create(const ControlLayout& row);
  // What a click on or an edit of `control` calls; empty for none.
  std::function<void()> handlerOf(LauncherControl control);
  ControlId id(LauncherControl control) const { return ids_[static_cast<std::size_t>(control)]; }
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
  void openChronicleButton();

  LauncherModel& model_;
  LauncherPlaces places_;
  bool busy_ = false;    // an analysis is running: no second one
  bool stop_ = false;    // the user asked the running analysis to stop
  bool closed_ = false;  // the window was closed during a run: the program ends after it

  platform::NativeWindow window_;
  // One for each row of the layout.
  std::array<ControlId, kLauncherControlCount> ids_{};
};

LauncherWindow::Parts::Parts(LauncherModel& model, LauncherPlaces places)
    : model_(model),
      places_(std::move(places)),
      window_(kLauncherTitle, kLauncherWidth, kLauncherHeight, kFontPoints) {
  if (!window_.isOpen()) {
    platform::showMessageBox(kWindowFailedTitle, kWindowFailedText);
    std::exit(1);
  }
  window_.setCloseHandler([this] { close(); });
  for (const ControlLayout& row : launcherLayout()) {
    ids_[static_cast<std::size_t>(row.control)] = create(row);
  }
  window_.raiseAbove(id(LauncherControl::linkEntry), id(LauncherControl::linkList));
  window_.setPasteHandler(id(LauncherControl::linkEntry),
                          [this](const std::string& text) { return pasteLinks(text); });
  applyEnabledStates();
}

ControlId LauncherWindow::Parts::create(const ControlLayout& row) {
  std::function<void()> handler = handlerOf(row.control);
  ControlId created = -1;
  switch (row.kind) {
    case ControlKind::groupFrame:
      created = window_.addGroupFrame(row.box, row.text);
      break;
    case ControlKind::heading:
      created = window_.addStaticText(row.box, row.text);
      break;
    case ControlKind::fieldLabel:
      created = window_.addStaticText(row.box, row.text, true);
      break;
    case ControlKind::optionButton:
      created = window_.addOptionButton(row.box, row.text, std::move(handler));
      break;
    case ControlKind::checkBox:
      created = window_.addCheckBox(row.box, row.text, std::move(handler));
      break;
    case ControlKind::editField: {
      // The folder field starts with the folder the model remembers.
      const std::string text =
          row.control == LauncherControl::folderField ? model_.folderText() : row.text;
      created = window_.addEditField(row.box, text, std::move(handler));
      break;
    }
    case ControlKind::listBox:
      created = window_.addListBox(row.box, kLinkListTopInset);
      break;
    case ControlKind::pushButton:
      created = window_.addPushButton(row.box, row.text, std::move(handler));
      break;
    case ControlKind::textView:
      created = window_.addTextView(row.box, kFontPoints);
      break;
  }
  if (row.tooltip != nullptr) window_.setTooltip(created, row.tooltip);
  return created;
}

std::function<void()> LauncherWindow::Parts::handlerOf(LauncherControl control) {
  switch (control) {
    case LauncherControl::singleOption:
      return [this] { chooseMode(AnalysisMode::single); };
    case LauncherControl::multiOption:
      return [this] { chooseMode(AnalysisMode::multi); };
    case LauncherControl::singleLink:
    case LauncherControl::videoBox:
    case LauncherControl::folderField:
    case LauncherControl::reportBox:
      return [this] { fieldChanged(); };
    case LauncherControl::addButton:
      return [this] { addLink(); };
    case LauncherControl::removeButton:
      return [this] { removeLink(); };
    case LauncherControl::clearButton:
      return [this] { clearLinks(); };
    case LauncherControl::analyseButton:
      return [this] { analyse(); };
    case LauncherControl::chronicleButton:
      return [this] { openChronicleButton(); };
    default:
      return {};
  }
}

void LauncherWindow::Parts::applyEnabledStates() {
  const EnabledStates states = model_.updateEnabledStates();
  const bool single = model_.mode() == AnalysisMode::single;
  window_.setChecked(id(LauncherControl::singleOption), single);
  window_.setChecked(id(LauncherControl::multiOption), !single);
  for (const ControlLayout& row : launcherLayout()) {
    if (row.enabledWith == EnabledWith::always) continue;
    window_.setEnabled(id(row.control), isEnabled(row.enabledWith, states));
  }
}

bool LauncherWindow::Parts::pasteLinks(std::string_view pasted) {
  // Line ends after the last link do not make a text of several lines.
  const size_t last = pasted.find_last_not_of(" \t\r\n");
  if (last == std::string_view::npos) return false;
  if (pasted.substr(0, last).find_first_of("\r\n") == std::string_view::npos) return false;
  model_.addPastedLinks(pasted);
  window_.setText(id(LauncherControl::linkEntry), "");
  showLinks();
  return true;
}

void LauncherWindow::Parts::showLinks() {
  window_.setListItems(id(LauncherControl::linkList), model_.links());
}

void LauncherWindow::Parts::chooseMode(AnalysisMode mode) {
  model_.chooseMode(mode);
  applyEnabledStates();
}

void LauncherWindow::Parts::addLink() {
  model_.addLink(window_.text(id(LauncherControl::linkEntry)));
  window_.setText(id(LauncherControl::linkEntry), "");
  showLinks();
}

void LauncherWindow::Parts::removeLink() {
  model_.removeLink(window_.selectedItem(id(LauncherControl::linkList)));
  showLinks();
}

void LauncherWindow::Parts::clearLinks() {
  model_.clearLinks();
  showLinks();
}

void LauncherWindow::Parts::fieldChanged() {
  model_.setSingleLink(window_.text(id(LauncherControl::singleLink)));
  model_.setFolderText(window_.text(id(LauncherControl::folderField)));
  model_.setShowVideo(window_.checked(id(LauncherControl::videoBox)));
  model_.setShowReport(window_.checked(id(LauncherControl::reportBox)));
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
    window_.setEnabled(id(LauncherControl::analyseButton), false);
    return;
  }
  busy_ = true;
  stop_ = false;
  window_.setText(id(LauncherControl::analyseButton), kStopLabel);
  window_.setBusy(true);
  window_.replaceText(id(LauncherControl::progressView), "");

  // Downloads and the analyzer's run keep the window drawn and answering.
  ProgressView progress(window_, id(LauncherControl::progressView), stop_);
  platform::CurlDownloader downloader(platform::DownloadLimits{},
                                      [this, &progress](std::uint64_t received, std::uint64_t) {
                                        progress.bytesReceived(received);
                                        platform::dispatchEvents(0);
                                        return !stop_;
                                      });
  ChildProgramStarter programs([] { platform::dispatchEvents(kIdleMilliseconds); },
                               [this] { return stop_; });
  const AnalysisOutcome outcome =
      runAnalysis(model_.request(), places_, downloader, programs, progress);
  if (!outcome.stopped) model_.setChroniclePage(outcome.chroniclePage);
  applyEnabledStates();

  window_.setBusy(false);
  window_.setText(id(LauncherControl::analyseButton),
                  launcherControl(LauncherControl::analyseButton).text);
  window_.setEnabled(id(LauncherControl::analyseButton), true);
  busy_ = false;
  if (closed_) platform::quitEventLoop(0);
}

void LauncherWindow::Parts::openChronicleButton() {
  if (busy_) return;  // the analysis may still be writing it
  ProgressView progress(window_, id(LauncherControl::progressView), stop_);
  ChildProgramStarter programs([] { platform::dispatchEvents(kIdleMilliseconds); },
                               [] { return false; });
  openChronicle(model_.chroniclePage(), places_, programs, progress);
}

LauncherWindow::LauncherWindow(LauncherModel& model, LauncherPlaces places)
    : parts_(std::make_unique<Parts>(model, std::move(places))) {}

LauncherWindow::~LauncherWindow() = default;

void LauncherWindow::show() { parts_->show(); }

int LauncherWindow::run() { return platform::runEventLoop(); }

}  // namespace obleg::launcher
