// The analyzer started on a folder named relative to where it runs ("raporty",
// as a user types it): the run is named after the folder itself, and every
// file it writes is the one the same folder named by its absolute path gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_folder.h"

namespace obleg {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(OBLEG_BIN_DIR) / "oblegstat";
const fs::path kReports = fs::path(OBLEG_SOURCE_DIR) / "tests/fixtures/e2e_reports";

// A copy of the report fixtures as <root>/raporty, with an empty sibling
// folder "inny" for spellings that pass through it.
fs::path copyReports(const TempFolder& root) {
  const fs::path folder = root.path() / "raporty";
  fs::create_directories(root.path() / "inny");
  fs::copy(kReports, folder);
  return folder;
}

ProgramResult analyse(const std::vector<std::string>& args, const std::string& input,
                      const fs::path& workingFolder, const TempFolder& scratch) {
  return runProgram(kProgram, args, workingFolder, scratch.path(), input,
                    {"OBLEGSTAT_THREADS=1"});
}

std::vector<std::string> launcherArguments(const std::string& folder) {
  return {"t1", "nc", "o1", "o2", "o3", folder};
}

// Every regular file below `root` with its bytes; the summary page's generation
// date is replaced, since two runs may straddle midnight.
std::map<std::string, std::string> writtenFiles(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::string bytes = TempFolder::read(entry.path());
    const std::string label = "data wygenerowania: ";
    const size_t date = bytes.find(label);
    if (date != std::string::npos && entry.path().filename().string().starts_with("raport_")) {
      bytes.replace(date + label.size(), 10, "MM-DD-YYYY");
    }
    files[fs::relative(entry.path(), root).string()] = std::move(bytes);
  }
  return files;
}

TEST(OblegstatRelativeFolder, NamedAfterItselfWithTheOutputsOfItsAbsolutePath) {
  TempFolder reference;
  const fs::path referenceFolder = copyReports(reference);
  const ProgramResult absolute =
      analyse(launcherArguments(referenceFolder.string()), "", reference.path(), reference);
  ASSERT_EQ(absolute.exitCode, 0) << absolute.output;
  const std::map<std::string, std::string> expected = writtenFiles(referenceFolder);
  ASSERT_TRUE(expected.count("raport_raporty.html"));
  ASSERT_TRUE(expected.count("tabela_raporty.csv"));

  // Each spelling, typed in the folder that holds "raporty" (or in its sibling
  // "inny"): as the folder argument, or without arguments as the answer to the
  // console's question for the folder (no display), followed by the same
  // option words.
  struct Case {
    std::string argument;  // empty: typed at the prompt instead
    std::string typed;
    std::string startIn;   // relative to the test's root
  };
  const Case cases[] = {
      {"raporty", "", "."},         {"raporty/", "", "."},        {"\"raporty\"", "", "."},
      {"./raporty", "", "."},       {"inny/../raporty", "", "."}, {"../raporty", "", "inny"},
      {"raporty/.", "", "."},       {"", "raporty", "."},         {"", "raporty/7.htm", "."},
  };
  for (const Case& c : cases) {
    TempFolder root;
    const fs::path folder = copyReports(root);
    const ProgramResult result =
        c.argument.empty()
            ? analyse({}, c.typed + "\no1\no2\no3\nnc\n\n", root.path() / c.startIn, root)
            : analyse(launcherArguments(c.argument), "", root.path() / c.startIn, root);
    const std::string what = c.argument.empty() ? "typed " + c.typed : c.argument;
    ASSERT_EQ(result.exitCode, 0) << what << "\n" << result.output;
    EXPECT_NE(result.output.find("Lokalizacja katalogu: '" + folder.string() + "'\n"),
              std::string::npos)
        << what << "\n" << result.output;
    EXPECT_NE(result.output.find("Nazwa katalogu: 'raporty'\n"), std::string::npos)
        << what << "\n" << result.output;
    EXPECT_FALSE(fs::exists(folder / "raport_.html")) << what;
    const std::map<std::string, std::string> written = writtenFiles(folder);
    EXPECT_EQ(written.size(), expected.size()) << what;
    for (const auto& [name, bytes] : expected) {
      const auto found = written.find(name);
      if (found == written.end()) {
        ADD_FAILURE() << what << ": " << name << " not written";
      } else {
        EXPECT_TRUE(found->second == bytes) << what << ": " << name << " differs";
      }
    }
  }
}

}  // namespace
}  // namespace obleg
