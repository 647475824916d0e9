// A whole analysis for real: pages served on 127.0.0.1, downloaded through
// libcurl, analysed by the real oblegstat.
#include <gtest/gtest.h>

#include <algorithm>

#include "launcher/analysis.h"
#include "launcher/child_program_starter.h"
#include "launcher/tests/launcher_test_support.h"
#include "support/http_test_server.h"

namespace obleg::launcher {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Sorted names of regular files directly in the folder; subfolders such as the replay folder are
// left out, so the comparison does not depend on directory order.
Strings fileNames(const fs::path& folder) {
  Strings names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Records progress; when the failure message comes (after the downloads,
// before the analyzer) it notes which files the target folder holds.
class Recorder : public AnalysisListener {
 public:
  explicit Recorder(fs::path folder) : folder_(std::move(folder)) {}
  void status(const std::string& line) override { lines.push_back(line); }
  void analyzerOutput(std::string_view text) override { output += text; }
  // This takes a snapshot of the folder when the message comes, which is how the test sees what
  // the downloads alone left behind.
  void message(const std::string&, const std::string& text) override {
    messages.push_back(text);
    filesAfterDownloads = fileNames(folder_);
  }

  Strings lines;
  std::string output;
  Strings messages;
  Strings filesAfterDownloads;

 private:
  fs::path folder_;
};

ChildProgramStarter waitingStarter() {
  // Each call of the callback sleeps 10 ms.
  return ChildProgramStarter([] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); });
}

TEST(AnalysisRun, PagesDownloadedNumberedAndAnalysed) {
  TestHttpServer server;
  server.answer("/r/1", pageAnswer(examplePage("1.htm")));
  server.answer("/r/2", pageAnswer(examplePage("2.htm")));
  server.answer("/r/3", pageAnswer(examplePage("3.htm")));
  // The saved page for "/moved" must equal 3.htm, which is checked below.
  server.answer("/moved", redirectAnswer(server.url("/r/3")));
  // The 4 s delay is well past the 1 s total timeout set below.
  server.answer("/slow", pageAnswer(examplePage("4.htm"), std::chrono::milliseconds(4000)));
  // A 300 KB body is over the 200 KB `maxBytes`.
  server.answer("/big", pageAnswer(std::string(300 * 1024, 'x')));
  // Redirects to itself, so the fetch ends with too many redirects.
  server.answer("/loop", redirectAnswer(server.url("/loop")));
  server.answer("/to-file", redirectAnswer("file:///etc/hostname"));
  // Not a web server at all: bytes that are no HTTP answer.
  server.answer("/not-http", {200, "SSH-2.0-OpenSSH_9.2\r\n", "", {}, true});

  TempFolder scratch;
  const fs::path wojna = scratch.path() / "wojna";
  LauncherPlaces places{scratch.path().string() + "/", scratch.path().string(), OBLEG_BIN_DIR,
                        ""};
  AnalysisRequest request;
  request.mode = AnalysisMode::multi;
  request.folderText = wojna.string();
  // Ten links, and only three of them download; the one with a leading space still succeeds and
  // becomes 2.htm.
  request.listedLinks = {server.url("/r/1"), server.url("/missing"), server.url("/moved"),
                         server.url("/slow"), server.url("/big"),   " " + server.url("/r/2"),
                         "file:///etc/hostname", server.url("/loop"),
                         server.url("/to-file"), server.url("/not-http")};
  platform::DownloadLimits limits;
  limits.totalTimeoutSeconds = 1;
  limits.maxBytes = 200 * 1024;
  platform::CurlDownloader downloader(limits);
  ChildProgramStarter programs = waitingStarter();
  Recorder recorder(wojna);

  const AnalysisOutcome outcome = runAnalysis(request, places, downloader, programs, recorder);

  // Each link gets the page number its page would take, and the number goes up only after a
  // successful download: r/1 is 0, "/missing" and "/moved" are 1, then 2, then 3. The saved files
  // stay numbered 0, 1, 2.
  EXPECT_EQ(outcome.pages, (std::vector<int>{0, 1, 1, 2, 2, 2, 3, 3, 3, 3}));
  // 404, slow, oversized, not http, two bad redirects, an answer that is not HTTP
  EXPECT_EQ(outcome.failures, 7);
  // Seven failures give a single message.
  EXPECT_EQ(recorder.messages, Strings{kDownloadFailedText});
  for (const std::string& line :
       {"Nie pobrano: " + server.url("/missing") + " (serwer odpowiedział 404)",
        "Nie pobrano: " + server.url("/slow") + " (brak połączenia albo serwer nie odpowiada)",
        "Nie pobrano: " + server.url("/big") + " (strona jest za duża)",
        std::string("Nie pobrano: file:///etc/hostname (to nie jest adres http ani https)"),
        // A redirect that goes wrong is not a missing connection.
        "Nie pobrano: " + server.url("/loop") + " (za dużo przekierowań (pętla przekierowań))",
        "Nie pobrano: " + server.url("/to-file") +
            " (przekierowanie na adres inny niż http lub https)",
        "Nie pobrano: " + server.url("/not-http") + " (serwer nie odpowiedział po HTTP)"}) {
    EXPECT_NE(std::find(recorder.lines.begin(), recorder.lines.end(), line),
              recorder.lines.end())
        << line;
  }
  // Failed downloads leave nothing behind, not even a partial file.
  EXPECT_EQ(recorder.filesAfterDownloads, (Strings{"0.htm", "1.htm", "2.htm"}));
  EXPECT_EQ(TempFolder::read(wojna / "1.htm"), examplePage("3.htm"));  // through the redirect
  EXPECT_EQ(TempFolder::read(wojna / "2.htm"), examplePage("2.htm"));

  // The real analyzer ran on the folder and wrote its site.
  EXPECT_EQ(outcome.analyzerExitCode, 0) << recorder.output;
  EXPECT_NE(recorder.output.find("Nazwa katalogu: 'wojna'"), std::string::npos)
      << recorder.output;
  // Named like `summaryPagePath` gives: the folder name after "raport_".
  EXPECT_EQ(outcome.summaryPage, (wojna / "raport_wojna.html").string());
  EXPECT_TRUE(fs::is_regular_file(outcome.summaryPage));
  // The replay folder is named after the folder ("graficzne_wojna"), while `playerCommand` always
  // uses "graficzne_temp", which only fits the single-report folder "temp/".
  for (const char* replay : {"0.zrd", "1.zrd", "2.zrd"}) {
    EXPECT_TRUE(fs::is_regular_file(wojna / "graficzne_wojna" / replay)) << replay;
  }
  EXPECT_TRUE(fs::is_regular_file(wojna / "tabela_wojna.csv"));
  EXPECT_EQ(outcome.analysedPages, 3);
  // All three saved pages were analysed, so no end message is needed.
  EXPECT_FALSE(outcome.endMessage);
}

// A page that is no report (a forum page, a login form) is fetched fine but
// the real analyzer drops it: the run's last lines and a message box say so.
TEST(AnalysisRun, APageThatIsNoReportIsNamedAtTheEnd) {
  TestHttpServer server;
  server.answer("/r/1", pageAnswer(examplePage("1.htm")));
  // Downloads without error, but it holds no report.
  server.answer("/forum", pageAnswer("<html><body>Zaloguj się, aby zobaczyć raport.</body></html>"));
  TempFolder scratch;
  const fs::path wojna = scratch.path() / "wojna";
  LauncherPlaces places{scratch.path().string() + "/", scratch.path().string(), OBLEG_BIN_DIR,
                        ""};
  AnalysisRequest request;
  request.mode = AnalysisMode::multi;
  request.folderText = wojna.string();
  request.listedLinks = {server.url("/r/1"), server.url("/forum")};
  platform::CurlDownloader downloader;
  ChildProgramStarter programs = waitingStarter();
  Recorder recorder(wojna);

  const AnalysisOutcome outcome = runAnalysis(request, places, downloader, programs, recorder);

  // The fetch worked, so the page that is no report does not count as a failure.
  EXPECT_EQ(outcome.failures, 0);
  EXPECT_EQ(outcome.analyzerExitCode, 0) << recorder.output;
  EXPECT_EQ(outcome.analysedPages, 1);
  EXPECT_TRUE(outcome.endMessage);
  // The page is named by its saved file, 1.htm (second in the list), and by its link.
  const std::string named = "Strona 1.htm (" + server.url("/forum") +
                            ") nie jest raportem oblężenia albo powtarza inny raport: pominięta.";
  EXPECT_NE(std::find(recorder.lines.begin(), recorder.lines.end(), named), recorder.lines.end());
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_NE(recorder.messages[0].find(named), std::string::npos) << recorder.messages[0];
  // Two pages were downloaded but only one was analysed.
  EXPECT_NE(recorder.messages[0].find("Przeanalizowano 1 z 2 pobranych raportów."),
            std::string::npos)
      << recorder.messages[0];
}

TEST(AnalysisRun, SingleReportStartsThePlayerAndOpensTheSummary) {
  TestHttpServer server;
  server.answer("/r/5", pageAnswer(examplePage("5.htm")));
  TempFolder scratch;
  // Beside a launcher of its own: the real analyzer, stand-ins for the player and the browser.
  const fs::path bin = scratch.path() / "bin";
  fs::create_directories(bin);
  // The real analyzer is linked into a program folder of the test's own.
  fs::create_symlink(fs::path(OBLEG_BIN_DIR) / "oblegstat", bin / "oblegstat");
  writeStandIn(bin / "oblegplay", scratch.path() / "player_args");
  // Each program's arguments are later read back from "player_args" and "opener_args", one per
  // line.
  const fs::path opener = writeStandIn(scratch.path() / "tools/xdg-open",
                                       scratch.path() / "opener_args");
  const std::string base = (scratch.path() / "base").string() + "/";
  fs::create_directories(base);
  // An older page already in "temp/" must be overwritten (checked below).
  scratch.write("base/temp/0.htm", "an older page");
  LauncherPlaces places{base, scratch.path().string(), bin, opener};

  AnalysisRequest request;
  request.mode = AnalysisMode::single;
  // Spaces around the single link are trimmed before it is fetched.
  request.singleLink = "  " + server.url("/r/5") + " ";
  request.showVideo = true;
  request.showReport = true;
  platform::CurlDownloader downloader;
  ChildProgramStarter programs = waitingStarter();
  Recorder recorder(base + "temp");

  const AnalysisOutcome outcome = runAnalysis(request, places, downloader, programs, recorder);

  EXPECT_EQ(outcome.failures, 0);
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_EQ(TempFolder::read(base + "temp/0.htm"), examplePage("5.htm"));
  EXPECT_EQ(outcome.analyzerExitCode, 0) << recorder.output;
  ASSERT_TRUE(outcome.playerStarted);
  // The file may appear only after `runAnalysis` returns, so the test waits for it before reading.
  ASSERT_TRUE(waitForFile(scratch.path() / "player_args"));
  const std::string replay = base + "temp/graficzne_temp/0.zrd";
  // The replay for page 0 of "temp/", as `playerCommand` builds it.
  EXPECT_EQ(TempFolder::read(scratch.path() / "player_args"), replay + "\n");
  EXPECT_TRUE(fs::is_regular_file(replay));
  ASSERT_TRUE(outcome.reportOpened);
  ASSERT_TRUE(waitForFile(scratch.path() / "opener_args"));
  EXPECT_EQ(TempFolder::read(scratch.path() / "opener_args"),
            base + "temp/raport_temp.html\n");
  EXPECT_TRUE(fs::is_regular_file(base + "temp/raport_temp.html"));
}

TEST(AnalysisRun, MissingPlayerAndAnalyzerBreakNothing) {
  TempFolder scratch;
  const std::string base = scratch.path().string() + "/";
  // The program folder "empty_bin" holds no programs.
  LauncherPlaces places{base, scratch.path().string(), scratch.path() / "empty_bin", ""};
  AnalysisRequest request;
  // Nothing listens on port 1, so the only download fails.
  request.singleLink = "http://127.0.0.1:1/nothing-listens-here";
  request.showVideo = true;
  request.showReport = true;
  platform::CurlDownloader downloader;
  ChildProgramStarter programs = waitingStarter();
  Recorder recorder(base + "temp");

  const AnalysisOutcome outcome = runAnalysis(request, places, downloader, programs, recorder);

  EXPECT_EQ(outcome.failures, 1);
  // No analyzer exit code is reported for this run.
  EXPECT_FALSE(outcome.analyzerExitCode.has_value());
  EXPECT_FALSE(outcome.playerStarted);
  EXPECT_FALSE(outcome.reportOpened);
  // Without a summary page, the run's last status line says so.
  EXPECT_EQ(recorder.lines.back(), "Nie można otworzyć strony podsumowania.");
}

}  // namespace
}  // namespace obleg::launcher
