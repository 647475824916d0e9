// The analyzer's recording of each war into the archive's chronicle database.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/sqlite/sqlite_database.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

namespace fs = std::filesystem;

// Path to the built analyzer binary, the program every test below runs.
const fs::path kProgram = fs::path(OBLEG_BIN_DIR) / "oblegstat";
const fs::path kReports = fs::path(OBLEG_SOURCE_DIR) / "tests/fixtures/e2e_reports";

// Makes a war folder named `name` in the archive holding three fixture reports; each call needs a
// new name, since copy_file throws when the target already exists.
fs::path copyWar(const TempFolder& archive, const std::string& name) {
  const fs::path folder = archive.path() / name;
  fs::create_directories(folder);
  for (const char* report : {"7.htm", "9.htm", "18.htm"}) fs::copy_file(kReports / report, folder / report);
  return folder;
}

// Any extra words go first, then the same five option words, with the war folder last; the archive
// is both the working folder and the scratch folder.
ProgramResult analyse(const TempFolder& archive, const fs::path& war,
                      std::vector<std::string> words = {}) {
  words.insert(words.end(), {"t1", "nc", "o1", "o2", "o3", war.string()});
  return runProgram(kProgram, words, archive.path(), archive.path());
}

// Opens the chronicle read-only without creating it and returns the recorded war names sorted
// alphabetically.
std::vector<std::string> warNames(const fs::path& database) {
  platform::Database db = platform::Database::open(database, {.create = false, .readOnly = true});
  platform::Statement names = db.prepare("SELECT name FROM war ORDER BY name");
  std::vector<std::string> found;
  while (names.step()) found.push_back(names.columnText(0));
  return found;
}

TEST(OblegstatChronicle, EachWarOfAnArchiveIsRecordedBesideItsFolder) {
  TempFolder archive;
  const fs::path database = archive.path() / "kronika.sqlite";
  const ProgramResult first = analyse(archive, copyWar(archive, "wojna1"));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("\nKronika: zapisano w '" + database.string() + "' (oblężeń: "),
            std::string::npos)
      << first.output;
  // A second war in the same archive must be added beside the first, not replace it.
  const ProgramResult second = analyse(archive, copyWar(archive, "wojna2"));
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(warNames(database), (std::vector<std::string>{"wojna1", "wojna2"}));
  // A leftover rollback journal would mean the database write was left unfinished.
  EXPECT_FALSE(fs::exists(archive.path() / "kronika.sqlite-journal"));
}

TEST(OblegstatChronicle, OffWordLeavesTheArchiveWithoutADatabase) {
  TempFolder archive;
  // "bk" comes before the option words and turns the chronicle off, while the war's own site is
  // still written.
  const ProgramResult run = analyse(archive, copyWar(archive, "wojna1"), {"bk"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("Kronika"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(archive.path() / "kronika.sqlite"));
  EXPECT_TRUE(fs::exists(archive.path() / "wojna1" / "raport_wojna1.html"));
}

TEST(OblegstatChronicle, DamagedDatabaseFailsTheRunButNotTheWarsSite) {
  TempFolder archive;
  // The SQLite header text followed by 4000 filler bytes makes a file that looks like a database
  // but cannot be read as one.
  const std::string damaged = "SQLite format 3" + std::string(4000, '\x07');
  const fs::path database = archive.write("kronika.sqlite", damaged);
  const fs::path war = copyWar(archive, "wojna1");
  const ProgramResult run = analyse(archive, war);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("Kronika: nie można zapisać wojny do bazy: '" + database.string() + "'\n"),
            std::string::npos)
      << run.output;
  // The run must leave the damaged file byte for byte as it was.
  EXPECT_EQ(TempFolder::read(database), damaged);
  // The summary page is still written in full, down to its closing tags and CRLF line ends.
  EXPECT_TRUE(TempFolder::read(war / "raport_wojna1.html").ends_with("</body>\r\n</html>\r\n"));
  EXPECT_TRUE(fs::exists(war / "tabela_wojna1.csv"));
}

}  // namespace
}  // namespace obleg::analyzer
