/*
 * Checks runAnalysis end to end against fakes: a downloader that writes or refuses pages, a
 * program starter whose "analyzer" writes the summary, siege pages and replays into real temporary
 * folders, and a listener that records every status line and message box. Each test sets up
 * `places`, the fakes and sometimes files in the temporary folder, then calls runAnalysis through
 * `run` or directly. It inspects the returned outcome, the calls the fakes recorded and the files
 * left on disk. Since the fakes keep state across several runs within one test, a test clears or
 * resets them where it counts calls.
 */
#include "launcher/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "launcher/tests/launcher_test_support.h"

namespace obleg::launcher {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Writes "page of URL" for every link except those it is told to refuse,
// which leave no file behind (as the real download does).
class FakeDownloader : public platform::Downloader {
 public:
  // URLs whose download fails; "" may be listed to refuse an empty link.
  std::set<std::string> refused;
  // Each download as (URL, target file), in call order, refused ones included.
  std::vector<std::pair<std::string, fs::path>> calls;

  platform::DownloadResult download(const std::string& url, const fs::path& target) override {
    calls.emplace_back(url, target);
    platform::DownloadResult result;
    // A refused URL returns the result as constructed, writes no file, and is counted as a failure
    // by runAnalysis. The missing file then lets the next link reuse the same page number.
    if (refused.count(url) != 0) return result;
    writeFile(target, "page of " + url);
    result.status = platform::DownloadStatus::ok;
    return result;
  }
};

// Records what was started. The "analyzer" writes its summary page when asked
// to, and a siege page and a replay for every page of the folder that a fake
// download wrote ("page of ...") unless its link names a "notreport".
class FakePrograms : public ProgramStarter {
 public:
  // Off: runAndWait returns nullopt, as if the analyzer could not be started.
  bool analyzerStarts = true;
  // Off: the analyzer ends with code 3 and writes nothing, which judgeResult reports as "(kod 3)".
  bool analyzerWritesSummary = true;
  std::vector<Command> waitedFor;
  std::vector<Command> detached;

  // The target folder is the command's last argument and ends with "/", so plain concatenation
  // gives its subfolders.
  std::optional<int> runAndWait(const Command& command, const OutputSink& output) override {
    waitedFor.push_back(command);
    if (!analyzerStarts) return std::nullopt;
    output("robimy - ");
    output(command.args.back() + "\n");
    if (!analyzerWritesSummary) return 3;
    const std::string folder = command.args.back();
    writeFile(summaryPagePath(folder), "<html>");
    // The run name is the summary page's stem after its first seven characters. For example,
    // "raport_wojna" gives "wojna", so the siege pages go to "oblegi_wojna/" where
    // analysedAsReport looks.
    const std::string name = fs::path(summaryPagePath(folder)).stem().string().substr(7);
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      // Every regular file is read before the extension check; only fake downloads of links
      // without "notreport" count as reports.
      const std::string page = TempFolder::read(entry.path());
      if (entry.path().extension() != ".htm" || page.rfind("page of", 0) != 0 ||
          page.find("notreport") != std::string::npos) {
        continue;
      }
      const std::string stem = entry.path().stem().string();
      // These two files make analysedAsReport true for the page. They also give the player a
      // replay to find.
      writeFile(folder + "oblegi_" + name + "/" + stem + ".html", "<html>");
      writeFile(folder + "graficzne_" + name + "/" + stem + ".zrd", "replay");
    }
    return 0;
  }
  bool startDetached(const Command& command) override {
    // Always succeeds; it records both the player and the page opener.
    detached.push_back(command);
    return true;
  }
  // Reached only through openPage when `systemOpensPages` is set.
  bool openDocument(const std::string& document) override {
    opened.push_back(document);
    return true;
  }
  Strings opened;
};

// Keeps the default stopRequested, so a run never stops on its own.
class RecordingListener : public AnalysisListener {
 public:
  Strings statusLines;
  std::string output;
  std::vector<std::pair<std::string, std::string>> messages;

  void status(const std::string& line) override { statusLines.push_back(line); }
  void analyzerOutput(std::string_view text) override { output += text; }
  void message(const std::string& title, const std::string& text) override {
    messages.emplace_back(title, text);
  }
};

class AnalysisTest : public ::testing::Test {
 protected:
  AnalysisTest() {
    // The base folder ends with "/" as LauncherPlaces requires. The current folder does not, so
    // expected targets add the separator themselves.
    places.baseFolder = (folder.path() / "base").string() + "/";
    places.currentFolder = (folder.path() / "cwd").string();
    // Neither path is ever run: the fakes only record commands naming them.
    places.programFolder = "/opt/obleg/bin";
    places.pageOpener = "/usr/bin/xdg-open";
    fs::create_directories(places.baseFolder);
    fs::create_directories(places.currentFolder);
  }

  AnalysisOutcome run(const AnalysisRequest& request) {
    return runAnalysis(request, places, downloader, programs, listener);
  }

  static AnalysisRequest multi(const std::string& folderText, Strings listed) {
    AnalysisRequest request;
    request.mode = AnalysisMode::multi;
    request.folderText = folderText;
    request.listedLinks = std::move(listed);
    return request;
  }

  static AnalysisRequest single(const std::string& link) {
    AnalysisRequest request;
    request.mode = AnalysisMode::single;
    request.singleLink = link;
    return request;
  }

  TempFolder folder;
  LauncherPlaces places;
  FakeDownloader downloader;
  FakePrograms programs;
  RecordingListener listener;
};

// Pages 0 and 1 already exist, so the three downloads take 2, 3 and 4. The model lists links
// newest first, so C goes to 2 and A to 4.
TEST_F(AnalysisTest, ListedNewestFirstAndNumberedPastExistingPages) {
  const std::string wojna = (folder.path() / "wojna").string();
  folder.write("wojna/0.htm", "old");
  folder.write("wojna/1.htm", "old");
  LauncherModel model(wojna);
  model.chooseMode(AnalysisMode::multi);
  for (const char* link : {"http://g/A", "http://g/B", "http://g/C"}) model.addLink(link);

  const AnalysisOutcome outcome = run(model.request());

  EXPECT_EQ(outcome.targetFolder, wojna + "/");
  EXPECT_EQ(outcome.links, (Strings{"http://g/C", "http://g/B", "http://g/A"}));
  ASSERT_EQ(downloader.calls.size(), 3u);
  EXPECT_EQ(downloader.calls[0].second, fs::path(wojna + "/2.htm"));
  EXPECT_EQ(downloader.calls[2].second, fs::path(wojna + "/4.htm"));
  EXPECT_EQ(TempFolder::read(wojna + "/2.htm"), "page of http://g/C");
  EXPECT_EQ(TempFolder::read(wojna + "/4.htm"), "page of http://g/A");
  EXPECT_EQ(TempFolder::read(wojna + "/0.htm"), "old");
  EXPECT_TRUE(listener.messages.empty());

  ASSERT_EQ(programs.waitedFor.size(), 1u);
  // Multi mode hands the analyzer its recording arguments before the absolute target folder.
  EXPECT_EQ(programs.waitedFor[0],
            (Command{"/opt/obleg/bin/oblegstat",
                     Strings{"t1", "nc", "o1", "o2", "o3", wojna + "/"}}));
  // Both output pieces arrive in order through the listener.
  EXPECT_EQ(listener.output, "robimy - " + wojna + "/\n");
  EXPECT_EQ(outcome.summaryPage, wojna + "/raport_wojna.html");
  EXPECT_EQ(outcome.analysedPages, 3);
  EXPECT_EQ(listener.statusLines.back(), "Strona podsumowania: " + wojna + "/raport_wojna.html");
  EXPECT_FALSE(outcome.endMessage);
}

// The "ftp" entry is never requested; it only shows that extra refused URLs do no harm.
TEST_F(AnalysisTest, FailuresAreCountedAndReportedOnce) {
  downloader.refused = {"http://g/bad1", "http://g/bad2", "ftp://g/x"};
  const std::string target = (folder.path() / "w").string();
  // Listed top first: a failed download writes nothing, so the next link takes its number.
  const AnalysisOutcome outcome =
      run(multi(target, {"http://g/bad1", "http://g/ok1", "http://g/bad2", "http://g/ok2"}));

  EXPECT_EQ(outcome.failures, 2);
  // bad1 gets 0 and writes nothing, so ok1 reuses 0; bad2 gets 1, the first free number, and ok2
  // reuses 1.
  EXPECT_EQ(outcome.pages, (std::vector<int>{0, 0, 1, 1}));
  EXPECT_TRUE(fs::exists(target + "/0.htm"));
  EXPECT_TRUE(fs::exists(target + "/1.htm"));
  EXPECT_FALSE(fs::exists(target + "/2.htm"));
  // The only message box is the one runAnalysis shows right after the downloads. judgeResult does
  // not set endMessage for failures alone.
  ASSERT_EQ(listener.messages.size(), 1u);
  EXPECT_EQ(listener.messages[0].first, "Raportownik");
  EXPECT_EQ(listener.messages[0].second,
            "Nie udało się pobrać jednego lub wikększej liczby raportów, sprawdź linki!");
  // The analysis runs all the same, and the last lines repeat the failures.
  EXPECT_EQ(programs.waitedFor.size(), 1u);
  EXPECT_NE(std::find(listener.statusLines.begin(), listener.statusLines.end(),
                      "Nie pobrano 2 z 4 linków (powody wyżej)."),
            listener.statusLines.end());
  // The message box already said it: no second one at the end.
  EXPECT_FALSE(outcome.endMessage);
}

// The end of a run says plainly what went wrong, in the output view and, for
// what no message box said yet, in one more message box.
TEST_F(AnalysisTest, TheEndOfARunSaysWhatWentWrong) {
  const std::string target = (folder.path() / "w").string() + "/";
  struct Case {
    const char* name;
    Strings links;
    bool analyzerStarts;
    bool writesSummary;
    std::string lastWords;  // part of the closing lines
    bool endMessage;
  };
  const Case cases[] = {
      {"all analysed", {"http://g/1", "http://g/2"}, true, true,
       "Przeanalizowano 2 z 2 pobranych raportów.", false},
      {"a page is not a report", {"http://g/notreport", "http://g/2"}, true, true,
       "Strona 0.htm (http://g/notreport) nie jest raportem", true},
      {"no page is a report", {"http://g/notreport"}, true, true,
       "Żaden pobrany raport nie został przeanalizowany.", true},
      {"analyzer missing", {"http://g/1"}, false, false,
       "Nic nie zapisano: nie udało się uruchomić oblegstat.", true},
      {"analyzer wrote nothing", {"http://g/1"}, true, false,
       "Nic nie zapisano: oblegstat zakończył się (kod 3) bez strony podsumowania.", true},
  };
  // Each case clears the target and the listener, so page numbering restarts at 0 and no summary
  // page is left from an earlier case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(target);
    listener = RecordingListener();
    programs.analyzerStarts = c.analyzerStarts;
    programs.analyzerWritesSummary = c.writesSummary;
    const AnalysisOutcome outcome = run(multi(target, c.links));
    std::string closing;
    for (const std::string& line : outcome.closingLines) closing += line + "\n";
    EXPECT_NE(closing.find(c.lastWords), std::string::npos) << closing;
    EXPECT_EQ(outcome.endMessage, c.endMessage) << closing;
    // The closing lines are the last lines of the output view.
    ASSERT_GE(listener.statusLines.size(), outcome.closingLines.size());
    // finish sends the closing lines to status last, so they must match the tail of the status
    // lines.
    EXPECT_TRUE(std::equal(outcome.closingLines.rbegin(), outcome.closingLines.rend(),
                           listener.statusLines.rbegin()));
    if (c.endMessage) {
      ASSERT_EQ(listener.messages.size(), 1u);
      EXPECT_EQ(listener.messages[0].first, "Raportownik");
      EXPECT_NE(listener.messages[0].second.find(c.lastWords), std::string::npos);
    } else {
      EXPECT_TRUE(listener.messages.empty());
    }
  }
}

// Asked to stop after the first link: nothing more is fetched, the analyzer
// does not run, and the last line says so.
TEST_F(AnalysisTest, AStopRequestEndsTheRunAtOnce) {
  class StoppingListener : public RecordingListener {
   public:
    // The first status line comes just before the first download, so the first link is fetched and
    // the check before the second link stops the loop. Hence "1 z 3": one page kept, no failures.
    bool stopRequested() override { return !statusLines.empty(); }
  } stopping;
  const std::string target = (folder.path() / "w").string();
  const AnalysisOutcome outcome = runAnalysis(
      multi(target, {"http://g/1", "http://g/2", "http://g/3"}), places, downloader, programs,
      stopping);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(downloader.calls.size(), 1u);
  EXPECT_TRUE(programs.waitedFor.empty());
  EXPECT_TRUE(stopping.messages.empty());
  EXPECT_EQ(stopping.statusLines.back(), "Przerwano: pobrano 1 z 3 raportów, analizy nie uruchomiono.");
}

TEST_F(AnalysisTest, SingleModeEmptiesTempAndStillAnalysesAfterAFailure) {
  folder.write("base/temp/0.htm", "old");
  folder.write("base/temp/100.htm", "old");
  folder.write("base/temp/101.htm", "kept");
  // "   " trims to "", and refusing "" makes the single download fail.
  downloader.refused = {""};

  const AnalysisOutcome outcome = run(single("   "));

  EXPECT_EQ(outcome.targetFolder, places.baseFolder + "temp/");
  EXPECT_EQ(outcome.links, Strings{""});
  // Pages 0 to 100 of "temp/" are removed before the download; 101 lies past kLastSinglePage and
  // stays.
  EXPECT_FALSE(fs::exists(outcome.targetFolder + "0.htm"));
  EXPECT_FALSE(fs::exists(outcome.targetFolder + "100.htm"));
  EXPECT_TRUE(fs::exists(outcome.targetFolder + "101.htm"));
  // Just the download failure box: nothing was downloaded, so judgeResult adds no rejection or
  // "none analysed" message.
  EXPECT_EQ(listener.messages.size(), 1u);
  ASSERT_EQ(programs.waitedFor.size(), 1u);
  EXPECT_EQ(programs.waitedFor[0].args.back(), places.baseFolder + "temp/");
}

TEST_F(AnalysisTest, OnlySpacesAreTrimmed) {
  const struct {
    const char* typed;
    const char* link;
  } cases[] = {
      {"  http://g/1  ", "http://g/1"},
      {"http://g/1", "http://g/1"},
      {"\thttp://g/1 \t", "\thttp://g/1 \t"},
      {"    ", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trimSpaces(c.typed), c.link) << "[" << c.typed << "]";
  }
  // Listed links go through the same trimming before they are downloaded.
  run(multi((folder.path() / "w").string(), {" http://g/a ", "http://g/b  "}));
  ASSERT_EQ(downloader.calls.size(), 2u);
  EXPECT_EQ(downloader.calls[0].first, "http://g/a");
  EXPECT_EQ(downloader.calls[1].first, "http://g/b");
}

TEST_F(AnalysisTest, TargetFolderFromTheFolderField) {
  const std::string root = folder.path().string();
  const struct {
    std::string typed;
    std::string target;
  } cases[] = {
      {root + "/a", root + "/a/"},
      {root + "/b/", root + "/b/"},
      {"\"" + root + "/c", root + "/c/"},
      // Relative to the working folder, handed on absolute.
      {"d", places.currentFolder + "/d/"},
      {"", places.currentFolder + "/"},
  };
  for (const auto& c : cases) {
    // With no links nothing is downloaded, but the analyzer still runs on the folder each time.
    const AnalysisOutcome outcome = run(multi(c.typed, {}));
    EXPECT_EQ(outcome.targetFolder, c.target) << c.typed;
    EXPECT_TRUE(fs::is_directory(c.target)) << c.typed;
    EXPECT_EQ(programs.waitedFor.back().args.back(), c.target) << c.typed;
  }
  EXPECT_TRUE(downloader.calls.empty());
  EXPECT_TRUE(listener.messages.empty());
  EXPECT_EQ(pathPart("\"/x/y/z"), "/x/y/");
}

// Unlike the single-mode clearing, which stops at page 100, multi mode caps neither the links nor
// the page numbers.
TEST_F(AnalysisTest, MoreThan101LinksAreAllTaken) {
  Strings links;
  for (int i = 0; i < 150; ++i) links.push_back("http://g/" + std::to_string(i));
  const std::string target = (folder.path() / "w").string();
  const AnalysisOutcome outcome = run(multi(target, links));
  EXPECT_EQ(downloader.calls.size(), 150u);
  EXPECT_EQ(outcome.pages.back(), 149);
  EXPECT_EQ(TempFolder::read(target + "/149.htm"), "page of http://g/149");
}

TEST_F(AnalysisTest, PlayerOnlyForASingleReportWithTheVideoBox) {
  AnalysisRequest request = single("http://g/1");
  request.showVideo = true;
  AnalysisOutcome outcome = run(request);
  ASSERT_EQ(programs.detached.size(), 1u);
  // The replay is the one the fake analyzer wrote for page 0, under "graficzne_temp" because the
  // single-mode folder is "temp/".
  EXPECT_EQ(programs.detached[0],
            (Command{"/opt/obleg/bin/oblegplay",
                     Strings{places.baseFolder + "temp/graficzne_temp/0.zrd"}}));
  EXPECT_TRUE(outcome.playerStarted);

  // The box stays checked, but multi mode ignores it, even with one link.
  request = multi((folder.path() / "w").string(), {"http://g/1"});
  request.showVideo = true;
  run(request);
  request.showVideo = false;
  request.mode = AnalysisMode::single;
  run(request);
  // Neither the multi run nor the single run without the box starts a second program.
  EXPECT_EQ(programs.detached.size(), 1u);
}

// The player is not started on a replay that was never written; the user is told why.
TEST_F(AnalysisTest, NoPlayerOnAMissingReplay) {
  struct Case {
    const char* link;
    bool refused;
    const char* why;
  };
  // A refused download leaves no page, and a "notreport" page gets no replay from the fake
  // analyzer; either way the replay file is missing.
  for (const Case& c : {Case{"http://g/dead", true, "(raportu nie pobrano)."},
                        Case{"http://g/notreport", false, "(strona nie jest raportem oblężenia)."}}) {
    SCOPED_TRACE(c.link);
    listener = RecordingListener();
    downloader.refused.clear();
    if (c.refused) downloader.refused.insert(c.link);
    AnalysisRequest request = single(c.link);
    request.showVideo = true;
    const AnalysisOutcome outcome = run(request);
    EXPECT_FALSE(outcome.playerStarted);
    EXPECT_TRUE(programs.detached.empty());
    EXPECT_TRUE(outcome.endMessage);
    const std::string replay = places.baseFolder + "temp/graficzne_temp/0.zrd";
    // The end message box is the last one. The refused case also showed the download failure box
    // before it.
    EXPECT_EQ(listener.messages.back().first, "Raportownik");
    EXPECT_NE(listener.messages.back().second.find(
                  "Wideo nie zostanie pokazane: brak pliku " + replay + " " + c.why),
              std::string::npos)
        << listener.messages.back().second;
  }
}

TEST_F(AnalysisTest, PlayerGetsThePageThatCouldNotBeEmptied) {
  // An old 0.htm that cannot be deleted (here a folder with content) pushes the page to 1.
  folder.write("base/temp/0.htm/x", "");
  AnalysisRequest request = single("http://g/1");
  request.showVideo = true;
  const AnalysisOutcome outcome = run(request);
  EXPECT_EQ(outcome.pages, std::vector<int>{1});
  ASSERT_EQ(programs.detached.size(), 1u);
  EXPECT_EQ(programs.detached[0].args,
            Strings{places.baseFolder + "temp/graficzne_temp/1.zrd"});
}

TEST_F(AnalysisTest, ShowReportOpensTheSummaryPageWhenItExists) {
  AnalysisRequest request = single("http://g/1");
  request.showReport = true;
  AnalysisOutcome outcome = run(request);
  ASSERT_EQ(programs.detached.size(), 1u);
  // Without the system opening pages, the summary goes to the page opener as a detached program.
  EXPECT_EQ(programs.detached[0],
            (Command{"/usr/bin/xdg-open", Strings{places.baseFolder + "temp/raport_temp.html"}}));
  EXPECT_TRUE(outcome.reportOpened);

  // No summary page (the analyzer did not start, or wrote none): no browser.
  programs.detached.clear();
  // The summary from the first run is removed so that the second run's check cannot find a stale
  // page.
  fs::remove(outcome.summaryPage);
  programs.analyzerStarts = false;
  outcome = run(request);
  EXPECT_FALSE(outcome.analyzerExitCode.has_value());
  EXPECT_TRUE(programs.detached.empty());
  EXPECT_FALSE(outcome.reportOpened);

  // Unchecked: nothing is opened.
  programs.analyzerStarts = true;
  request.showReport = false;
  run(request);
  EXPECT_TRUE(programs.detached.empty());
}

// Where the system opens pages by their kind, the summary page goes to it,
// not to a program of its own; with neither, nothing is opened and the user told.
TEST_F(AnalysisTest, ShowReportHandsThePageToTheSystemWhereItOpensPages) {
  AnalysisRequest request = single("http://g/1");
  request.showReport = true;
  places.systemOpensPages = true;
  places.pageOpener.clear();
  AnalysisOutcome outcome = run(request);
  // openDocument gets the page; no program is started detached.
  EXPECT_EQ(programs.opened, Strings{places.baseFolder + "temp/raport_temp.html"});
  EXPECT_TRUE(programs.detached.empty());
  EXPECT_TRUE(outcome.reportOpened);

  programs.opened.clear();
  places.systemOpensPages = false;
  // Neither the system nor an opener can open the page: nothing is started, and the closing lines
  // say so.
  outcome = run(request);
  EXPECT_TRUE(programs.opened.empty());
  EXPECT_TRUE(programs.detached.empty());
  EXPECT_FALSE(outcome.reportOpened);
  EXPECT_NE(std::find(outcome.closingLines.begin(), outcome.closingLines.end(),
                      "Nie można otworzyć strony podsumowania."),
            outcome.closingLines.end());
}

// The run names the chronicle beside its folder only once it exists there.
TEST_F(AnalysisTest, TheChroniclePageIsKnownAfterARunWhenItExists) {
  const std::string wojna = (folder.path() / "raporty/wojna1").string();
  // "kronika.html" sits beside the war folder, in "raporty/", not inside "wojna1/".
  AnalysisOutcome outcome = run(multi(wojna, {"http://g/1"}));
  EXPECT_EQ(outcome.chroniclePage, "");
  const std::string chronicle = (folder.path() / "raporty/kronika.html").string();
  writeFile(chronicle, "<html>");
  outcome = run(multi(wojna, {"http://g/2"}));
  EXPECT_EQ(outcome.chroniclePage, chronicle);
  // The trailing "/" of a target folder still gives the chronicle one level up.
  EXPECT_EQ(existingChroniclePage(wojna + "/"), chronicle);
  // A single report goes to "temp/" of the base folder: its chronicle is the base folder's.
  EXPECT_EQ(run(single("http://g/3")).chroniclePage, "");
  writeFile(places.baseFolder + "kronika.html", "<html>");
  EXPECT_EQ(run(single("http://g/3")).chroniclePage, places.baseFolder + "kronika.html");
}

// "Kronika" opens the page the way the summary page is opened; a page removed
// since the run is told, and nothing is started.
TEST_F(AnalysisTest, TheChronicleButtonOpensThePageOrSaysThereIsNone) {
  const std::string chronicle = places.baseFolder + "kronika.html";
  writeFile(chronicle, "<html>");
  openChronicle(chronicle, places, programs, listener);
  // With an opener and no system opening, the chronicle opens with the same command as the summary
  // page would.
  EXPECT_EQ(programs.detached, std::vector<Command>{pageOpenerCommand(places.pageOpener, chronicle)});
  EXPECT_TRUE(listener.messages.empty());

  places.systemOpensPages = true;
  openChronicle(chronicle, places, programs, listener);
  EXPECT_EQ(programs.opened, Strings{chronicle});

  fs::remove(chronicle);
  // A page removed since the run and an empty name both get the "no chronicle" box.
  for (const std::string& page : {chronicle, std::string()}) {
    listener.messages.clear();
    openChronicle(page, places, programs, listener);
    ASSERT_EQ(listener.messages.size(), 1u);
    EXPECT_EQ(listener.messages[0].second, "Kronika jeszcze nie istnieje.");
  }
  // The counts stay at one each: neither missing-page call started anything.
  EXPECT_EQ(programs.detached.size(), 1u);
  EXPECT_EQ(programs.opened.size(), 1u);
}

}  // namespace
}  // namespace obleg::launcher
