#include "launcher/analysis.h"

#include <algorithm>

#include "launcher/base_folder.h"
#include "platform/file_system.h"

namespace obleg::launcher {

namespace {

namespace fs = std::filesystem;

// A single-report analysis reuses "temp/": the pages of the previous one go first.
constexpr int kLastSinglePage = 100;

std::string pageName(int page) { return std::to_string(page) + ".htm"; }

fs::path utf8Path(const std::string& text) { return platform::pathFromUtf8(text); }

std::string absoluteFolder(const std::string& folder, const std::string& currentFolder) {
  if (!folder.empty() && utf8Path(folder).is_absolute()) return folder;
  return withTrailingSeparator(currentFolder) + folder;
}

// Fills the link list and returns the folder the pages go to (not yet made
// absolute or created).
std::string prepareLinks(const AnalysisRequest& request, const LauncherPlaces& places,
                         std::vector<std::string>& links) {
  if (request.mode == AnalysisMode::single) {
    links.push_back(trimSpaces(request.singleLink));
    const std::string target = places.baseFolder + "temp" + platform::kPathSeparator;
    for (int page = 0; page <= kLastSinglePage; ++page) {
      platform::removePath(utf8Path(target) / pageName(page));
    }
    return target;
  }
  // Every listed link is taken, however many there are.
  for (const std::string& item : request.listedLinks) links.push_back(trimSpaces(item));
  // An empty folder field means the working folder, not the file system's root.
  const std::string folder = request.folderText.empty() ? places.currentFolder
                                                        : request.folderText;
  platform::createFolder(utf8Path(folder));
  return withTrailingSeparator(folder);
}

// The name the analyzer gives a folder's run: its last component.
std::string runName(const std::string& targetFolder) {
  std::string folder = targetFolder;
  while (!folder.empty() && platform::isPathSeparator(folder.back())) folder.pop_back();
  const auto last = std::find_if(folder.rbegin(), folder.rend(), platform::isPathSeparator);
  return std::string(last.base(), folder.end());
}

// The analyzer writes a siege page for every page it took in as a report;
// a page it rejected (not a report, or one already in the folder) has none.
bool analysedAsReport(const std::string& targetFolder, int page) {
  return platform::isRegularFile(utf8Path(targetFolder) /
                                 utf8Path("oblegi_" + runName(targetFolder)) /
                                 (std::to_string(page) + ".html"));
}


}  // namespace

std::string trimSpaces(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string pathPart(const std::string& folder) {
  const std::string text = !folder.empty() && folder.front() == '"' ? folder.substr(1) : folder;
  const auto last = std::find_if(text.rbegin(), text.rend(), platform::isPathSeparator);
  return std::string(text.begin(), last.base());
}

int freePageNumber(const fs::path& folder, int start) {
  int page = start;
  while (platform::pathExists(folder / pageName(page))) ++page;
  return page;
}

namespace {

// Tells the user how the run ended: the closing lines go to the output view,
// and to a message box when they report something not yet shown in one.
void finish(AnalysisOutcome& outcome, AnalysisListener& listener) {
  for (const std::string& line : outcome.closingLines) listener.status(line);
  if (outcome.endMessage) {
    std::string text;
    for (const std::string& line : outcome.closingLines) text += (text.empty() ? "" : "\n") + line;
    listener.message(kDownloadFailedTitle, text);
  }
}

// What the analyzer made of the downloaded pages.
void judgeResult(AnalysisOutcome& outcome) {
  const int count = static_cast<int>(outcome.links.size());
  const int downloaded = count - outcome.failures;
  if (!outcome.analyzerExitCode) {
    outcome.closingLines.push_back("Nic nie zapisano: nie udało się uruchomić oblegstat.");
    outcome.endMessage = true;
    return;
  }
  if (!platform::isRegularFile(utf8Path(outcome.summaryPage))) {
    outcome.closingLines.push_back("Nic nie zapisano: oblegstat zakończył się (kod " +
                                   std::to_string(*outcome.analyzerExitCode) +
                                   ") bez strony podsumowania.");
    outcome.endMessage = true;
    return;
  }
  std::vector<std::string> rejected;
  for (int i = 0; i < count; ++i) {
    if (outcome.downloads[i] != platform::DownloadStatus::ok) continue;
    if (analysedAsReport(outcome.targetFolder, outcome.pages[i])) {
      ++outcome.analysedPages;
    } else {
      rejected.push_back("Strona " + std::to_string(outcome.pages[i]) + ".htm (" +
                         outcome.links[i] +
                         ") nie jest raportem oblężenia albo powtarza inny raport: pominięta.");
    }
  }
  outcome.closingLines.insert(outcome.closingLines.end(), rejected.begin(), rejected.end());
  if (outcome.failures > 0) {
    outcome.closingLines.push_back("Nie pobrano " + std::to_string(outcome.failures) + " z " +
                                   std::to_string(count) + " linków (powody wyżej).");
  }
  if (!rejected.empty()) outcome.endMessage = true;
  if (downloaded > 0 && outcome.analysedPages == 0) {
    outcome.closingLines.push_back("Żaden pobrany raport nie został przeanalizowany.");
    outcome.endMessage = true;
  } else if (downloaded > 0) {
    outcome.closingLines.push_back("Przeanalizowano " + std::to_string(outcome.analysedPages) +
                                   " z " + std::to_string(downloaded) + " pobranych raportów.");
  }
}

}  // namespace

std::string existingChroniclePage(const std::string& targetFolder) {
  const std::string page = chroniclePagePath(targetFolder);
  return !page.empty() && platform::isRegularFile(utf8Path(page)) ? page : "";
}

bool openPage(const std::string& page, const LauncherPlaces& places, ProgramStarter& programs) {
  if (places.systemOpensPages) return programs.openDocument(page);
  if (places.pageOpener.empty()) return false;
  return programs.startDetached(pageOpenerCommand(places.pageOpener, page));
}

void openChronicle(const std::string& page, const LauncherPlaces& places,
                   ProgramStarter& programs, AnalysisListener& listener) {
  if (page.empty() || !platform::isRegularFile(utf8Path(page))) {
    listener.status(kNoChronicleText);
    listener.message(kDownloadFailedTitle, kNoChronicleText);
  } else if (openPage(page, places, programs)) {
    listener.status("Kronika: " + page);
  } else {
    listener.status("Nie można otworzyć kroniki: " + page);
  }
}

AnalysisOutcome runAnalysis(const AnalysisRequest& request, const LauncherPlaces& places,
                            platform::Downloader& downloader, ProgramStarter& programs,
                            AnalysisListener& listener) {
  AnalysisOutcome outcome;
  const std::string folder = prepareLinks(request, places, outcome.links);
  // The analyzer is given an absolute folder: a short relative name would
  // otherwise read to it as an option word or not as a folder at all.
  outcome.targetFolder = absoluteFolder(pathPart(folder), places.currentFolder);
  platform::createFolder(utf8Path(outcome.targetFolder));

  int page = 0;
  const size_t count = outcome.links.size();
  for (size_t i = 0; i < count; ++i) {
    if (listener.stopRequested()) break;
    const std::string& link = outcome.links[i];
    page = freePageNumber(utf8Path(outcome.targetFolder), page);
    listener.status("Pobieranie raportu " + std::to_string(i + 1) + " z " +
                    std::to_string(count) + ": " + link);
    const platform::DownloadResult result =
        downloader.download(link, utf8Path(outcome.targetFolder) / pageName(page));
    if (result.status == platform::DownloadStatus::cancelled && listener.stopRequested()) break;
    outcome.pages.push_back(page);
    outcome.downloads.push_back(result.status);
    if (!result.ok()) {
      ++outcome.failures;
      listener.status("Nie pobrano: " + link + " (" + platform::failureReason(result) + ")");
    }
  }
  if (listener.stopRequested()) {
    outcome.stopped = true;
    outcome.closingLines.push_back(
        "Przerwano: pobrano " + std::to_string(outcome.pages.size() - outcome.failures) + " z " +
        std::to_string(count) + " raportów, analizy nie uruchomiono.");
    finish(outcome, listener);
    return outcome;
  }
  if (outcome.failures > 0) listener.message(kDownloadFailedTitle, kDownloadFailedText);

  // One report looked at in "temp/" is no war: recorded, it would take the
  // siege into the chronicle under "temp" before its real war folder.
  const Command analyzer = analyzerCommand(places.programFolder, outcome.targetFolder,
                                           request.mode != AnalysisMode::single);
  listener.status("Analiza raportów w " + outcome.targetFolder);
  outcome.analyzerExitCode = programs.runAndWait(
      analyzer, [&listener](std::string_view text) { listener.analyzerOutput(text); });
  if (listener.stopRequested()) {
    outcome.stopped = true;
    outcome.closingLines.push_back("Przerwano analizę: strona podsumowania może być niepełna.");
    finish(outcome, listener);
    return outcome;
  }
  if (!outcome.analyzerExitCode) {
    listener.status("Nie udało się uruchomić " + platform::utf8FromPath(analyzer.program));
  }
  outcome.summaryPage = summaryPagePath(outcome.targetFolder);
  outcome.chroniclePage = existingChroniclePage(outcome.targetFolder);
  judgeResult(outcome);
  if (platform::isRegularFile(utf8Path(outcome.summaryPage))) {
    outcome.closingLines.push_back("Strona podsumowania: " + outcome.summaryPage);
  }

  if (request.mode == AnalysisMode::single && request.showVideo) {
    const Command player = playerCommand(places.programFolder, outcome.targetFolder, page);
    // The player on a missing replay would only show an empty window.
    if (!platform::isRegularFile(utf8Path(player.args.front()))) {
      outcome.closingLines.push_back(
          "Wideo nie zostanie pokazane: brak pliku " + player.args.front() +
          (outcome.failures > 0 ? " (raportu nie pobrano)." : " (strona nie jest raportem oblężenia)."));
      outcome.endMessage = true;
    } else {
      outcome.playerStarted = programs.startDetached(player);
      if (!outcome.playerStarted) {
        outcome.closingLines.push_back("Nie udało się uruchomić " +
                                       platform::utf8FromPath(player.program));
      }
    }
  }
  if (request.showReport) {
    const bool canOpen = places.systemOpensPages || !places.pageOpener.empty();
    if (!canOpen || !platform::isRegularFile(utf8Path(outcome.summaryPage))) {
      outcome.closingLines.push_back("Nie można otworzyć strony podsumowania.");
    } else {
      outcome.reportOpened = openPage(outcome.summaryPage, places, programs);
    }
  }
  finish(outcome, listener);
  return outcome;
}

}  // namespace obleg::launcher
