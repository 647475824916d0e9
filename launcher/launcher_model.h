// What the launcher's window shows and edits, apart from the window itself:
// the analysis mode, the single link, the link list, the folder text and the
// two check boxes. The window forwards every event here and draws the result.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace obleg::launcher {

enum class AnalysisMode { single, multi };

// Which group of controls takes input; the analyse button and the show-report
// box are always enabled.
struct EnabledStates {
  bool singleControls = false;  // single link field, video box
  bool multiControls = false;   // add, link entry, link list, remove, clear, folder label and field
  bool chronicleButton = false;  // "Kronika": a chronicle page is known
};

// Everything an analysis needs from the window, copied when it starts.
struct AnalysisRequest {
  AnalysisMode mode = AnalysisMode::single;
  std::string singleLink;
  std::vector<std::string> listedLinks;  // top of the list first
  std::string folderText;
  bool showVideo = false;
  bool showReport = false;
};

// The links of a pasted text: one per line ("\n", "\r\n" or "\r"), spaces and
// tabs trimmed at both ends, blank lines skipped.
std::vector<std::string> splitPastedLinks(std::string_view pasted);

class LauncherModel {
 public:
  explicit LauncherModel(std::string folderText) : folderText_(std::move(folderText)) {}

  // An option button was clicked.
  void chooseMode(AnalysisMode mode) { mode_ = mode; }
  // The mode shown by the option buttons; none before the first update.
  std::optional<AnalysisMode> mode() const { return mode_; }
  // Run at start and after each option click: with no option set yet, the
  // single option is chosen.
  EnabledStates updateEnabledStates();

  void setSingleLink(std::string text) { singleLink_ = std::move(text); }
  void setFolderText(std::string text) { folderText_ = std::move(text); }
  const std::string& folderText() const { return folderText_; }
  void setShowVideo(bool on) { showVideo_ = on; }
  void setShowReport(bool on) { showReport_ = on; }

  // "Dodaj link": the newest link goes to the top. Nothing is checked, so an
  // empty text adds an empty item.
  void addLink(std::string text);
  // Text pasted into the link entry field: every non-blank line, with spaces
  // and tabs trimmed, becomes its own item, added in the pasted order (so the
  // last line ends up on top). Returns how many links were added.
  std::size_t addPastedLinks(std::string_view pasted);
  // "Usuń": removes the selected item; no selection (or one past the end) does nothing.
  void removeLink(std::optional<std::size_t> selected);
  // "Wyczyść".
  void clearLinks() { links_.clear(); }
  const std::vector<std::string>& links() const { return links_; }

  AnalysisRequest request() const;

  // The chronicle the "Kronika" button opens: the one beside the folder of
  // the last run (or, before a run, of the starting report folder); "" for none.
  void setChroniclePage(std::string page) { chroniclePage_ = std::move(page); }
  const std::string& chroniclePage() const { return chroniclePage_; }

 private:
  std::optional<AnalysisMode> mode_;
  std::string singleLink_;
  std::vector<std::string> links_;
  std::string folderText_;
  bool showVideo_ = false;
  bool showReport_ = false;
  std::string chroniclePage_;
};

}  // namespace obleg::launcher
