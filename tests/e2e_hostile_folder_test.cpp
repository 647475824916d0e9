// The whole program over report folders made as an attacker would make them
// in a shared archive: links named like the outputs, like a report and like a
// trash copy, a FIFO among the reports, a huge page, a page that keeps
// growing while it is read, and two runs started on one folder at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

#include "platform/folder_lock.h"
#include "platform/process/child_process.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace obleg {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(OBLEG_BIN_DIR) / "oblegstat";
const fs::path kReports = fs::path(OBLEG_SOURCE_DIR) / "tests/fixtures/e2e_reports";
const std::vector<std::string> kInputs = {"7.htm", "9.htm", "12.htm", "spis.htm"};

fs::path copyReports(const TempFolder& root, const std::string& name) {
  const fs::path folder = root.path() / name;
  fs::create_directories(folder);
  for (const std::string& input : kInputs) fs::copy_file(kReports / input, folder / input);
  return folder;
}

ProgramResult analyze(const TempFolder& root, const fs::path& folder) {
  return runProgram(kProgram, {"t1", "nc", "o1", "o2", "o3", folder.string()}, root.path(),
                    root.path());
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(HostileFolder, PlantedLinksLeadNothingOutOfTheFolder) {
  TempFolder root;
  const fs::path folder = copyReports(root, "arch");
  const fs::path summaryVictim = root.write("home/notes.txt", "notes");
  const fs::path sheetVictim = root.write("home/page.css", "body{}");
  const fs::path secret = root.write("home/passwd", "root:x:0:0:secret");
  const fs::path trashVictim = root.write("home/trash_target.txt", "trash target");
  const fs::path keptFile = root.write("elsewhere/keep.txt", "keep");
  const fs::path dataVictim = root.write("home/bot.json", "{}");
  fs::create_directories(root.path() / "trash");
  fs::create_symlink(summaryVictim, folder / "raport_arch.html");
  fs::create_symlink(sheetVictim, folder / "styl1.css");
  fs::create_symlink(dataVictim, folder / "dane_arch.json");
  fs::create_directory_symlink(root.path() / "elsewhere", folder / "gracze_arch");
  fs::create_symlink(secret, folder / "20.htm");
  // spis.htm is no report: it is dropped, and its trash copy is a link.
  fs::create_symlink(trashVictim, root.path() / "trash" / "spis.htm");

  const ProgramResult run = analyze(root, folder);

  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(TempFolder::read(summaryVictim), "notes");
  EXPECT_EQ(TempFolder::read(sheetVictim), "body{}");
  EXPECT_EQ(TempFolder::read(secret), "root:x:0:0:secret");
  EXPECT_EQ(TempFolder::read(trashVictim), "trash target");
  EXPECT_EQ(TempFolder::read(keptFile), "keep");
  EXPECT_EQ(TempFolder::read(dataVictim), "{}");
  EXPECT_EQ(std::distance(fs::directory_iterator(root.path() / "elsewhere"),
                          fs::directory_iterator()),
            1)
      << "the linked fighter folder was written into";
  for (const auto& entry : fs::recursive_directory_iterator(root.path())) {
    if (entry.is_regular_file() && !entry.is_symlink() && entry.path() != secret) {
      EXPECT_FALSE(contains(TempFolder::read(entry.path()), "secret"))
          << entry.path() << " holds the linked report's target";
    }
  }
  EXPECT_TRUE(contains(run.output, "Pomijam dowiazanie symboliczne: '20.htm'")) << run.output;
  EXPECT_TRUE(contains(run.output, "Nie uzywam katalogu: '" + (folder / "gracze_arch").string() +
                                       "' - to dowiazanie symboliczne"))
      << run.output;
  for (const char* planted : {"raport_arch.html", "dane_arch.json"}) {
    EXPECT_TRUE(contains(run.output, (folder / planted).string() + "' - to dowiazanie symboliczne"))
        << run.output;
  }
  // The run goes on with what it can write.
  EXPECT_TRUE(fs::is_regular_file(folder / "oblegi_arch" / "7.html"));
  EXPECT_TRUE(fs::is_regular_file(folder / "graficzne_arch" / "12.zrd"));
  EXPECT_TRUE(fs::is_regular_file(folder / "tabela_arch.csv"));
  EXPECT_TRUE(fs::is_symlink(folder / "raport_arch.html"));
  EXPECT_TRUE(fs::is_symlink(folder / "dane_arch.json"));
}

// A report folder reached through a link is the user's own choice and works.
TEST(HostileFolder, AFolderGivenAsALinkIsAnalysed) {
  TempFolder root;
  const fs::path folder = copyReports(root, "real");
  fs::create_directory_symlink(folder, root.path() / "wojna");
  const ProgramResult run = analyze(root, root.path() / "wojna");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(fs::is_regular_file(folder / "raport_wojna.html"));
  EXPECT_FALSE(fs::is_empty(folder / "gracze_wojna"));
}

TEST(HostileFolder, FifosAndHugePagesAreSetAsideWithoutReading) {
  TempFolder root;
  const fs::path folder = copyReports(root, "arch");
  ASSERT_EQ(::mkfifo((folder / "30.htm").c_str(), 0600), 0);
  // Past the bound and sparse: nothing of it is on the disk.
  const fs::path huge = root.write("arch/31.htm", "");
  fs::resize_file(huge, (std::uintmax_t{64} << 20) + 1);

  const ProgramResult run = analyze(root, folder);

  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(contains(run.output, "Raport za duzy (67108865 bajtow, limit 67108864), pomijam: '" +
                                       (folder / "31.htm").string() + "'"))
      << run.output;
  EXPECT_TRUE(contains(run.output, "Pominiete za duze raporty: 1")) << run.output;
  EXPECT_TRUE(fs::is_regular_file(folder / "oblegi_arch" / "12.html"));
}

// A writer appends to a page while the run reads it (at most a few hundred
// megabytes, and for a minute at most): the run reads what the page held
// when it was opened and ends.
TEST(HostileFolder, APageGrowingWhileReadIsReadOnce) {
  TempFolder root;
  const fs::path folder = copyReports(root, "arch");
  const fs::path growing = root.write("arch/40.htm", std::string(1 << 20, 'x'));
  const std::string writer =
      "i=0; while [ $i -lt 400 ]; do head -c 1048576 /dev/zero >> " +
      shellQuoted(growing.string()) + "; i=$((i+1)); done";
  auto grow = platform::ChildProcess::start("/usr/bin/timeout", {"60", "sh", "-c", writer});
  ASSERT_TRUE(grow);

  const ProgramResult run = analyze(root, folder);

  grow->terminate();
  grow->waitForExit();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(contains(run.output, "40.htm")) << run.output;
  EXPECT_TRUE(fs::is_regular_file(folder / "oblegi_arch" / "12.html"));
}

// Two runs at once on one folder: each waits while the folder is held, then
// they run one after the other, and the outputs are those of one run.
TEST(HostileFolder, RunsOnOneFolderTakeTurns) {
  TempFolder root;
  fs::create_directories(root.path() / "alone");
  fs::create_directories(root.path() / "shared");
  const fs::path alone = copyReports(root, "alone/arch");
  const fs::path folder = copyReports(root, "shared/arch");
  ASSERT_EQ(analyze(root, alone).exitCode, 0);

  platform::FolderLock held;
  ASSERT_TRUE(held.take(folder, nullptr));
  const std::vector<std::string> args = {"t1", "nc", "o1", "o2", "o3", folder.string()};
  std::vector<platform::ChildProcess> runs;
  for (int i = 0; i < 2; ++i) {
    auto child = platform::ChildProcess::start(kProgram, args, {.captureOutput = true, .workingFolder = root.path()});
    ASSERT_TRUE(child);
    runs.push_back(std::move(*child));
  }
  std::vector<std::string> outputs(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    while (!contains(outputs[i], "czekam az skonczy")) {
      ASSERT_TRUE(runs[i].outputOpen()) << outputs[i];
      outputs[i] += runs[i].readAvailableOutput();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  EXPECT_FALSE(fs::exists(folder / "raport_arch.html")) << "written while the folder was held";
  held.release();
  for (size_t i = 0; i < runs.size(); ++i) {
    while (runs[i].outputOpen()) {
      outputs[i] += runs[i].readAvailableOutput();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(runs[i].waitForExit(), 0) << outputs[i];
  }

  // Every fighter page holds each siege once, as after a run alone.
  auto expected = TempFolder::readTree(alone);
  auto actual = TempFolder::readTree(folder);
  for (auto* tree : {&expected, &actual}) tree->erase("raport_arch.html");  // the day's date
  EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace obleg
