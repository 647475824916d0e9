// One input of the launcher's link fuzz target: the texts of the launcher's
// fields (single link, link list, folder) as the window would hand them over,
// through the model and one whole analysis with a stand-in download and stand-in programs, in a folder
// of its own. Checked:
// - every page is downloaded to "N.htm" directly in the target folder, never
//   over a file already there, and never outside the stage folder;
// - the analyzer, the player and the browser get exactly the arguments they
//   should, and each argument reaches a real child process as one argument
//   (the programs are replaced by a shell that prints its arguments).
//
// Input: a flag byte, then lines: the single link, the folder text, and the
// listed links (at most 40); a link line starting with '-' removes the list
// item its second byte names instead of adding one.
// Shared by the fuzz target and the unit tests that replay its inputs.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "launcher/analysis.h"
#include "launcher/child_program_starter.h"
#include "launcher/launcher_model.h"
#include "tests/support/process_scratch.h"

namespace obleg::launcher_links {

namespace fs = std::filesystem;
using namespace ::obleg::launcher;

inline constexpr size_t kMaxListedLinks = 40;
inline const fs::path kProgramFolder = "/opt/obleg/bin";
inline const fs::path kOpener = "/usr/bin/xdg-open";

// The first problem a stand-in met, kept for the check's answer.
struct Problems {
  std::string first;
  void note(const std::string& what) {
    if (first.empty()) first = what;
  }
};

inline bool writeFile(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out.flush());
}

inline bool inside(const fs::path& path, const fs::path& folder) {
  const std::string normal = path.lexically_normal().string();
  const std::string root = folder.string() + "/";
  return normal.compare(0, root.size(), root) == 0;
}

// Pages land in the target folder, one new file each, and nowhere else.
class PageCheckingDownloader : public platform::Downloader {
 public:
  PageCheckingDownloader(fs::path stage, uint8_t failures, Problems& problems)
      : stage_(std::move(stage)), failures_(failures), problems_(problems) {}
  std::vector<fs::path> targets;
  std::vector<bool> written;  // per download: whether it left a page

  platform::DownloadResult download(const std::string&, const fs::path& target) override {
    if (!inside(target, stage_)) problems_.note("a page outside the stage: " + target.string());
    std::error_code error;
    if (fs::exists(target, error))
      problems_.note("a page over an existing file: " + target.string());
    targets.push_back(target);
    platform::DownloadResult result;
    if ((failures_ >> (targets.size() % 8) & 1) == 0 && writeFile(target, "<html></html>"))
      result.status = platform::DownloadStatus::ok;
    written.push_back(result.ok());
    return result;
  }

 private:
  fs::path stage_;
  uint8_t failures_;
  Problems& problems_;
};

// Runs every command as a shell that prints its arguments, NUL-terminated, and
// checks that they come back unchanged.
class EchoingPrograms : public ProgramStarter {
 public:
  explicit EchoingPrograms(Problems& problems) : problems_(problems) {}
  std::vector<Command> waitedFor;
  std::vector<Command> detached;
  bool writeSummary = false;

  std::optional<int> runAndWait(const Command& command, const OutputSink& output) override {
    waitedFor.push_back(command);
    output("robimy\n");
    echo(command);
    if (writeSummary && !command.args.empty()) {
      const fs::path summary = summaryPagePath(command.args.back());
      if (inside(summary, fs::current_path().parent_path())) {
        writeFile(summary, "<html>");
        writeReplays(command.args.back());
      }
    }
    return 0;
  }
  bool startDetached(const Command& command) override {
    detached.push_back(command);
    echo(command);
    return true;
  }

 private:
  // A replay for every page of the folder, as the analyzer writes for reports.
  static void writeReplays(const std::string& folder) {
    const std::string name = fs::path(summaryPagePath(folder)).stem().string().substr(7);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      if (entry.path().extension() != ".htm" || !entry.is_regular_file(error)) continue;
      writeFile(fs::path(folder) / ("graficzne_" + name) / (entry.path().stem().string() + ".zrd"),
                "replay");
    }
  }

  void echo(const Command& command) {
    Command shell{"/bin/sh", {"-c", "printf '%s\\0' \"$@\"", "sh"}};
    shell.args.insert(shell.args.end(), command.args.begin(), command.args.end());
    std::string printed;
    ChildProgramStarter real([] { ::poll(nullptr, 0, 1); });
    const std::optional<int> code =
        real.runAndWait(shell, [&printed](std::string_view text) { printed += text; });
    if (code != 0) problems_.note("the echoing shell did not run");
    std::string expected;
    for (const std::string& arg : command.args) expected += arg + '\0';
    if (printed != expected) problems_.note("an argument changed on its way: " + printed);
  }

  Problems& problems_;
};

class QuietListener : public AnalysisListener {
 public:
  void status(const std::string&) override {}
  void analyzerOutput(std::string_view) override {}
  void message(const std::string&, const std::string&) override {}
};

struct Stage {
  ProcessScratch scratch{"launcher_links"};
  const fs::path& folder = scratch.path();
};

inline std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// The folder field as a user could type it, kept inside the fuzzer's folder:
// an absolute path is placed below it, and ".." (which would climb out) is
// broken up. A lone leading quote stands for the root (the quote is dropped
// and "/" added), so it is given the fuzzer's folder too.
inline std::string folderWithin(std::string text, const fs::path& stage) {
  for (size_t at = text.find(".."); at != std::string::npos; at = text.find("..", at))
    text[at + 1] = '_';
  const size_t start = !text.empty() && text.front() == '"' ? 1 : 0;
  if ((text.size() > start && text[start] == '/') || text == "\"")
    text.insert(start, stage.string());
  return text;
}

inline std::string checkCommands(const AnalysisRequest& request,
                                 const AnalysisOutcome& outcome,
                                 const EchoingPrograms& programs) {
  // A single report's look leaves the chronicle alone.
  Command analyzer{kProgramFolder / "oblegstat", {"t1", "nc", "o1", "o2", "o3"}};
  if (request.mode == AnalysisMode::single) analyzer.args.push_back("bk");
  analyzer.args.push_back(outcome.targetFolder);
  if (programs.waitedFor.size() != 1 || programs.waitedFor[0] != analyzer)
    return "the analyzer's command";
  std::vector<Command> expected;
  if (request.mode == AnalysisMode::single && request.showVideo) {
    // The player only on a replay that exists (the page was downloaded and analysed).
    const std::string page = std::to_string(outcome.pages.empty() ? 0 : outcome.pages.back());
    const std::string replay = outcome.targetFolder + "graficzne_temp/" + page + ".zrd";
    std::error_code error;
    if (fs::is_regular_file(replay, error)) {
      expected.push_back({kProgramFolder / "oblegplay", {replay}});
    } else if (outcome.playerStarted) {
      return "the player started on a missing replay";
    }
  }
  if (outcome.reportOpened) expected.push_back({kOpener, {outcome.summaryPage}});
  if (programs.detached != expected) return "the player's or the browser's command";
  return {};
}

// The model filled from the input's lines, and one analysis run on it.
inline std::string analyse(const Stage& stage, uint8_t flags,
                           const std::vector<std::string>& lines) {
  const fs::path cwd = stage.folder / "cwd";
  LauncherModel model(folderWithin(lines[1], stage.folder));
  model.chooseMode((flags & 1) != 0 ? AnalysisMode::multi : AnalysisMode::single);
  model.updateEnabledStates();
  model.setSingleLink(lines[0]);
  model.setShowVideo((flags & 2) != 0);
  model.setShowReport((flags & 4) != 0);
  for (size_t i = 2; i < lines.size(); ++i) {
    if (!lines[i].empty() && lines[i][0] == '-') {
      model.removeLink(lines[i].size() > 1 ? std::optional<size_t>(lines[i][1] % 8)
                                           : std::nullopt);
    } else {
      model.addLink(lines[i]);
    }
  }
  const AnalysisRequest request = model.request();

  LauncherPlaces places;
  places.baseFolder = (stage.folder / "base").string() + "/";
  places.currentFolder = cwd.string();
  places.programFolder = kProgramFolder;
  places.pageOpener = kOpener;
  Problems problems;
  PageCheckingDownloader downloader(stage.folder, static_cast<uint8_t>(flags >> 3), problems);
  EchoingPrograms programs(problems);
  programs.writeSummary = (flags & 0x80) != 0;
  QuietListener listener;
  const AnalysisOutcome outcome = runAnalysis(request, places, downloader, programs, listener);
  if (!problems.first.empty()) return problems.first;

  // One page per link, each "N.htm" directly in the target folder; a number is
  // taken again only after a download that left no page.
  const size_t links = request.mode == AnalysisMode::single ? 1 : request.listedLinks.size();
  if (outcome.links.size() != links || outcome.pages.size() != links ||
      downloader.targets.size() != links) {
    return "not one page per link";
  }
  std::set<int> pages;
  for (size_t i = 0; i < links; ++i) {
    const fs::path expected =
        fs::path(outcome.targetFolder) / (std::to_string(outcome.pages[i]) + ".htm");
    if (downloader.targets[i] != expected) return "page path " + downloader.targets[i].string();
    if (downloader.written[i] && !pages.insert(outcome.pages[i]).second)
      return "a page number twice";
    const std::string& link = outcome.links[i];
    if (!link.empty() && (link.front() == ' ' || link.back() == ' ')) return "untrimmed link";
  }
  if (!problems.first.empty()) return problems.first;
  return checkCommands(request, outcome, programs);
}

// Empty when the input kept every property; else what went wrong. Works in
// the stage folder and returns to the current folder afterwards.
inline std::string checkInput(const Stage& stage, std::string_view input) {
  if (input.empty()) return {};
  const auto flags = static_cast<uint8_t>(input[0]);
  // Texts from the window's fields are C strings: they hold no NUL.
  std::string text(input.substr(1));
  for (char& c : text) c = c == '\0' ? ' ' : c;
  std::vector<std::string> lines = linesOf(text);
  lines.resize(std::max<size_t>(lines.size(), 2));
  if (lines.size() > 2 + kMaxListedLinks) lines.resize(2 + kMaxListedLinks);

  std::error_code error;
  fs::remove_all(stage.folder, error);
  const fs::path cwd = stage.folder / "cwd";
  fs::create_directories(cwd, error);
  fs::create_directories(stage.folder / "base" / "temp", error);
  // Pages of an earlier analysis that new pages must not replace.
  for (const char* page : {"0.htm", "1.htm", "3.htm"}) writeFile(cwd / page, "old");
  writeFile(stage.folder / "base" / "temp" / "101.htm", "old");
  const fs::path home = fs::current_path();
  if (::chdir(cwd.c_str()) != 0) return "cannot enter " + cwd.string();
  const std::string problem = analyse(stage, flags, lines);
  if (::chdir(home.c_str()) != 0) return "cannot return to " + home.string();
  return problem;
}

}  // namespace obleg::launcher_links
