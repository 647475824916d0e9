// One analysis: the links are downloaded into numbered pages of the target
// folder, the analyzer runs on that folder, and afterwards the player and the
// browser are started when the user asked for them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "launcher/analysis_services.h"
#include "launcher/launcher_model.h"
#include "platform/http/http_download.h"

namespace obleg::launcher {

struct LauncherPlaces {
  std::string baseFolder;     // ends with "/"
  std::string currentFolder;  // relative folder texts are taken from here
  std::filesystem::path programFolder;
  std::filesystem::path pageOpener;  // the browser opener; empty when there is none
  // The system opens pages by their kind (Windows' shell) instead of a pageOpener.
  bool systemOpensPages = false;
  std::string reportFolder{};  // what the report folder field starts with; ends with "/"
};

struct AnalysisOutcome {
  std::string targetFolder;        // absolute, ends with "/"
  std::vector<std::string> links;  // in download order
  std::vector<int> pages;          // the page number each link was downloaded to
  std::vector<platform::DownloadStatus> downloads;  // how each link's download ended
  int failures = 0;
  bool stopped = false;            // the user stopped the run
  int analysedPages = 0;           // downloaded pages the analyzer took in as reports
  std::optional<int> analyzerExitCode;  // nullopt: the analyzer could not be started
  std::string summaryPage;
  std::string chroniclePage;  // the chronicle beside the target folder; "" while there is none
  bool playerStarted = false;
  bool reportOpened = false;
  // The closing lines of the run, each also shown in the output view; when
  // `endMessage` is set they are shown in a message box too, as something
  // went wrong that the user has not been told of yet.
  std::vector<std::string> closingLines;
  bool endMessage = false;
};

inline constexpr char kDownloadFailedTitle[] = "Raportownik";
inline constexpr char kDownloadFailedText[] =
    "Nie udało się pobrać jednego lub wikększej liczby raportów, sprawdź linki!";

inline constexpr char kNoChronicleText[] = "Kronika jeszcze nie istnieje.";

AnalysisOutcome runAnalysis(const AnalysisRequest& request, const LauncherPlaces& places,
                            platform::Downloader& downloader, ProgramStarter& programs,
                            AnalysisListener& listener);

// The chronicle page of a target folder when it exists; "" otherwise.
std::string existingChroniclePage(const std::string& targetFolder);

// Opens a page in the browser, through the system or the page opener as the
// places say; false when there is neither or it could not be started.
bool openPage(const std::string& page, const LauncherPlaces& places, ProgramStarter& programs);

// The "Kronika" button: opens the chronicle page, or says that there is none
// (it was removed since the run) or that it could not be opened.
void openChronicle(const std::string& page, const LauncherPlaces& places,
                   ProgramStarter& programs, AnalysisListener& listener);

// Helpers of the steps above, exposed for their tests.

// Spaces (only spaces) trimmed at both ends.
std::string trimSpaces(const std::string& text);
// Everything up to and including the last "/", a leading double quote dropped.
std::string pathPart(const std::string& folder);
// The first page number from `start` on whose "N.htm" is not in `folder`.
int freePageNumber(const std::filesystem::path& folder, int start);

}  // namespace obleg::launcher
