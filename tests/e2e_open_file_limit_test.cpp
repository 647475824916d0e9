// The analyzer under a low limit of open files: a folder whose sieges name
// more fighters than the process may open files writes every page it writes
// without a limit, byte for byte, and a page that cannot be written is told
// on the console and ends the run with a non-zero exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "analyzer/base/output_set.h"
#include "support/chronicle_wars.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "tools/report_generator/generator.h"

namespace obleg {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(OBLEG_BIN_DIR) / "oblegstat";

// Sieges enough to name well over 600 distinct fighters.
void writeReports(const TempFolder& root, const fs::path& folder, int count) {
  for (int n = 1; n <= count; ++n) {
    generator::SiegeOptions options;
    options.seed = 7000 + static_cast<uint64_t>(n);
    options.againstMobs = n % 7 == 0;
    root.write(folder / (std::to_string(n) + ".htm"), generator::siegePage(options));
  }
}

size_t filesIn(const fs::path& folder) {
  size_t count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file();
  return count;
}

struct RunResult {
  ProgramResult result;
  std::map<std::string, std::string> files;
};

// The analyzer on `folder` (below `root`), started by a shell that first
// lowers the open-file limit to `openFiles` (none when empty).
RunResult analyse(const TempFolder& root, const fs::path& folder, const std::string& openFiles,
            const std::string& threads) {
  std::vector<std::string> args;
  std::string program = kProgram.string();
  if (!openFiles.empty()) {
    args = {"-c", "ulimit -n " + openFiles + " && exec \"$0\" \"$@\"", program};
    program = "/bin/sh";
  }
  for (const char* arg : {"t1", "nc", "o1", "o2", "o3"}) args.push_back(arg);
  args.push_back(folder.string());
  const fs::path scratch = root.path() / "scratch";
  fs::create_directories(scratch);
  RunResult run;
  run.result = runProgram(program, args, root.path(), scratch, "",
                          {"OBLEGSTAT_THREADS=" + threads});
  run.files = TempFolder::readTree(folder.parent_path());
  chronicle::withChronicleContent(run.files, folder.parent_path());
  return run;
}

TEST(EndToEndOpenFileLimit, MoreFightersThanOpenFilesWriteWhatAnUnlimitedRunWrites) {
  TempFolder unlimitedRoot;
  const fs::path unlimitedFolder = unlimitedRoot.path() / "out" / "wojna";
  writeReports(unlimitedRoot, unlimitedFolder, 300);
  const RunResult unlimited = analyse(unlimitedRoot, unlimitedFolder, "", "4");
  ASSERT_EQ(unlimited.result.exitCode, 0) << unlimited.result.output;
  const size_t fighters = filesIn(analyzer::makeOutputSet(unlimitedFolder, "wojna").fighterFolder);
  ASSERT_GT(fighters, 600u) << "the fixture names too few fighters";

  for (const std::string threads : {"1", "4"}) {
    TempFolder root;
    const fs::path folder = root.path() / "out" / "wojna";
    writeReports(root, folder, 300);
    const RunResult limited = analyse(root, folder, "512", threads);
    EXPECT_EQ(limited.result.exitCode, 0) << limited.result.output.substr(0, 2000);
    EXPECT_EQ(limited.result.output.find("Nie można"), std::string::npos) << threads;
    ASSERT_EQ(limited.files.size(), unlimited.files.size()) << threads;
    for (const auto& [name, bytes] : unlimited.files) {
      const auto it = limited.files.find(name);
      ASSERT_NE(it, limited.files.end()) << threads << ": " << name;
      EXPECT_TRUE(bytes == it->second) << threads << ": " << name << " differs";
    }
  }
}

// A fighter page that cannot be written (a folder stands at its name, which
// emptying the output folders leaves in place): its path is told on the
// console, every other page is still written, and the exit code is 1.
TEST(EndToEndOpenFileLimit, APageThatCannotBeWrittenFailsTheRun) {
  TempFolder root;
  const fs::path folder = root.path() / "out" / "wojna";
  writeReports(root, folder, 12);
  const RunResult first = analyse(root, folder, "", "1");
  ASSERT_EQ(first.result.exitCode, 0) << first.result.output;
  const fs::path fighterFolder = analyzer::makeOutputSet(folder, "wojna").fighterFolder;
  const size_t pages = filesIn(fighterFolder);
  ASSERT_GT(pages, 2u);
  fs::path blocked;
  for (const auto& entry : fs::directory_iterator(fighterFolder)) {
    if (entry.path().extension() == ".html") blocked = entry.path();
  }
  ASSERT_FALSE(blocked.empty());
  fs::remove(blocked);
  fs::create_directory(blocked);

  const RunResult second = analyse(root, folder, "", "1");
  EXPECT_EQ(second.result.exitCode, 1);
  EXPECT_NE(second.result.output.find("Nie można zapisać pliku: '" + blocked.string() + "'"),
            std::string::npos)
      << second.result.output;
  EXPECT_EQ(filesIn(fighterFolder), pages - 1);
}

}  // namespace
}  // namespace obleg
