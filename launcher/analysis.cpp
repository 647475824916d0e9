#include "launcher/analysis.h"

#include <system_error>

#include "launcher/base_folder.h"
#include "platform/file_system.h"

namespace obleg {

namespace {

namespace fs = std::filesystem;

// A single-report analysis reuses "temp/": the pages of the previous one go first.
constexpr int kLastSinglePage = 100;

std::string pageName(int page) { return std::to_string(page) + ".htm"; }

std::string absoluteFolder(const std::string& folder, const std::string& currentFolder) {
  if (!folder.empty() && folder.front() == '/') return folder;
  return withTrailingSeparator(currentFolder) + folder;
}

// Fills the link list and returns the folder the pages go to (not yet made
// absolute or created).
std::string prepareLinks(const AnalysisRequest& request, const LauncherPlaces& places,
                         std::vector<std::string>& links) {
  if (request.mode == AnalysisMode::single) {
    links.push_back(trimSpaces(request.singleLink));
    const std::string target = places.baseFolder + "temp/";
    for (int page = 0; page <= kLastSinglePage; ++page) {
      std::error_code ignored;
      fs::remove(fs::path(target) / pageName(page), ignored);
    }
    return target;
  }
  // Every listed link is taken, however many there are.
  for (const std::string& item : request.listedLinks) links.push_back(trimSpaces(item));
  // An empty folder field means the working folder, not the file system's root.
  const std::string folder = request.folderText.empty() ? places.currentFolder
                                                        : request.folderText;
  createFolder(folder);
  return withTrailingSeparator(folder);
}

// Why a page was not fetched, in the user's words.
std::string failureReason(const DownloadResult& result) {
  switch (result.status) {
    case DownloadStatus::notHttp:
      return "to nie jest adres http ani https";
    case DownloadStatus::httpError:
      return "serwer odpowiedział " + std::to_string(result.httpStatus);
    case DownloadStatus::tooLarge:
      return "strona jest za duża";
    case DownloadStatus::cannotWrite:
      return "nie można zapisać pliku";
    case DownloadStatus::cancelled:
      return "przerwano";
    case DownloadStatus::ok:
    case DownloadStatus::failed:
      break;
  }
  return "brak połączenia albo serwer nie odpowiada";
}

}  // namespace

std::string trimSpaces(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string pathPart(const std::string& folder) {
  const std::string text = !folder.empty() && folder.front() == '"' ? folder.substr(1) : folder;
  const size_t last = text.find_last_of('/');
  return last == std::string::npos ? "" : text.substr(0, last + 1);
}

int freePageNumber(const fs::path& folder, int start) {
  int page = start;
  std::error_code error;
  while (fs::exists(folder / pageName(page), error)) ++page;
  return page;
}

AnalysisOutcome runAnalysis(const AnalysisRequest& request, const LauncherPlaces& places,
                            Downloader& downloader, ProgramStarter& programs,
                            AnalysisListener& listener) {
  AnalysisOutcome outcome;
  const std::string folder = prepareLinks(request, places, outcome.links);
  // The analyzer is given an absolute folder: a short relative name would
  // otherwise read to it as an option word or not as a folder at all.
  outcome.targetFolder = absoluteFolder(pathPart(folder), places.currentFolder);
  createFolder(outcome.targetFolder);

  int page = 0;
  const size_t count = outcome.links.size();
  for (size_t i = 0; i < count; ++i) {
    const std::string& link = outcome.links[i];
    page = freePageNumber(outcome.targetFolder, page);
    listener.status("Pobieranie raportu " + std::to_string(i + 1) + " z " +
                    std::to_string(count) + ": " + link);
    const DownloadResult result =
        downloader.download(link, fs::path(outcome.targetFolder) / pageName(page));
    outcome.pages.push_back(page);
    if (!result.ok()) {
      ++outcome.failures;
      listener.status("Nie pobrano: " + link + " (" + failureReason(result) + ")");
    }
  }
  if (outcome.failures > 0) listener.message(kDownloadFailedTitle, kDownloadFailedText);

  const Command analyzer = analyzerCommand(places.programFolder, outcome.targetFolder);
  listener.status("Analiza raportów w " + outcome.targetFolder);
  outcome.analyzerExitCode = programs.runAndWait(
      analyzer, [&listener](std::string_view text) { listener.analyzerOutput(text); });
  if (!outcome.analyzerExitCode) {
    listener.status("Nie udało się uruchomić " + analyzer.program.string());
  }
  outcome.summaryPage = summaryPagePath(outcome.targetFolder);
  listener.status("Strona podsumowania: " + outcome.summaryPage);

  if (request.mode == AnalysisMode::single && request.showVideo) {
    const Command player = playerCommand(places.programFolder, outcome.targetFolder, page);
    outcome.playerStarted = programs.startDetached(player);
    if (!outcome.playerStarted) {
      listener.status("Nie udało się uruchomić " + player.program.string());
    }
  }
  if (request.showReport) {
    std::error_code error;
    if (places.pageOpener.empty() || !fs::is_regular_file(outcome.summaryPage, error)) {
      listener.status("Nie można otworzyć strony podsumowania.");
    } else {
      outcome.reportOpened =
          programs.startDetached(pageOpenerCommand(places.pageOpener, outcome.summaryPage));
    }
  }
  return outcome;
}

}  // namespace obleg
