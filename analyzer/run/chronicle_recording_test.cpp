/*
 * Tests recordInChronicle against real files in temporary archive folders. A first recording
 * creates kronika.sqlite in the parent of the war folder. An archive folder reached through a link
 * is followed to its target. A file, folder or link already standing at the database's name makes
 * the recording fail, is noted as a failure and leaves the tree as it was. A database held by
 * another writer is waited on only up to the given wait. RecordingConsole captures every console
 * line so the tests can compare them in the console's code page.
 */
#include "analyzer/run/chronicle_recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "analyzer/base/polish_literal.h"
#include "chronicle/store/chronicle_store.h"
#include "platform/codepage.h"
#include "support/chronicle_wars.h"
#include "support/recording_console.h"
#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Writes the bytes as given, in binary mode so no line endings are translated; used to plant files
// before a recording.
void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Paths reach the console converted by utf8ToIso, so expected lines build them the same way.
std::string iso(const fs::path& path) { return platform::utf8ToIso(path.string()); }

TEST(ChronicleRecording, RecordsBesideTheWarFolderAndSaysWhere) {
  TempFolder archive;
  fs::create_directories(archive.path() / "wojna1");
  RecordingConsole console;
  const chronicle::WarRecord war = chronicle::testWar("wojna1", {"a", "b"});
  // The war folder must exist; the database goes into its parent, archive.path(), not into wojna1
  // itself.
  EXPECT_TRUE(recordInChronicle(war, archive.path() / "wojna1", console));
  const fs::path file = archive.path() / "kronika.sqlite";
  // Exactly one line, naming where the war was saved and the siege count, here 2 for the two
  // entries passed to testWar.
  EXPECT_EQ(console.lines, std::vector<std::string>{"Kronika: zapisano w '" + iso(file) +
                                                    "' (oblężeń: 2)"_iso.data()});
  EXPECT_FALSE(console.failureNoted());
  // Searches the dumped database content for the recorded war's row.
  EXPECT_NE(chronicle::chronicleContent(file).find("wojna1|/archiwum/wojna1|t1 o2|"),
            std::string::npos);
}

TEST(ChronicleRecording, ArchiveFolderGivenThroughALinkIsFollowed) {
  TempFolder place;
  fs::create_directories(place.path() / "real" / "wojna1");
  // The war folder is reached through archiwum, a link to real; the database must land in real,
  // the link's target.
  fs::create_directory_symlink(place.path() / "real", place.path() / "archiwum");
  RecordingConsole console;
  EXPECT_TRUE(recordInChronicle(chronicle::testWar("wojna1", {"a"}), place.path() / "archiwum" / "wojna1",
                                console))
      << console.lines.back();
  EXPECT_TRUE(fs::is_regular_file(place.path() / "real" / "kronika.sqlite"));
}

TEST(ChronicleRecording, DatabaseThatCannotBeWrittenIsToldAndNotedAsAFailure) {
  struct Case {
    std::string what;
    std::function<void(const fs::path& archive)> plant;
    std::string reason;
  };
  // Each case plants something at kronika.sqlite that cannot serve as the database and pairs it
  // with the reason expected on the second console line.
  const std::vector<Case> cases = {
      {"garbage", [](const fs::path& a) { writeBytes(a / "kronika.sqlite", std::string(900, 'q')); },
       "plik nie jest bazą kroniki i zostaje nietknięty"},
      {"a folder in its place", [](const fs::path& a) { fs::create_directory(a / "kronika.sqlite"); },
       "nie można otworzyć ani utworzyć pliku"},
      {"a link in its place",
       [](const fs::path& a) {
         // The link's target has content of its own, so the before-and-after tree comparison
         // covers it too.
         writeBytes(a / "victim.txt", "keep");
         fs::create_symlink(a / "victim.txt", a / "kronika.sqlite");
       },
       "nie można otworzyć ani utworzyć pliku"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder archive;
    fs::create_directories(archive.path() / "wojna1");
    c.plant(archive.path());
    // Snapshot taken after planting and compared at the end: a failed recording must change
    // nothing in the archive.
    const auto before = TempFolder::readTree(archive.path());
    RecordingConsole console;
    EXPECT_FALSE(recordInChronicle(chronicle::testWar("wojna1", {"a"}), archive.path() / "wojna1", console));
    EXPECT_TRUE(console.failureNoted());
    // Two lines: the failure naming the database path, then the indented reason.
    ASSERT_EQ(console.lines.size(), 2u);
    // rfind at position 0 only tests whether the line begins with the expected text, so whatever
    // follows the quoted path is not checked.
    EXPECT_EQ(console.lines[0].rfind("Kronika: nie można zapisać wojny do bazy: '"_iso.data() +
                                         iso(archive.path() / "kronika.sqlite") + "'",
                                     0),
              0u)
        << console.lines[0];
    // The reason is indented by two spaces and converted with utf8ToIso like every console line.
    EXPECT_EQ(console.lines[1].rfind("  " + std::string(platform::utf8ToIso(c.reason)), 0), 0u)
        << console.lines[1];
    EXPECT_EQ(TempFolder::readTree(archive.path()), before);
  }
}

TEST(ChronicleRecording, WaitsForAnotherRunAndGivesUpWhenItNeverEnds) {
  TempFolder archive;
  fs::create_directories(archive.path() / "wojna1");
  const fs::path file = archive.path() / "kronika.sqlite";
  // A second store on the same file holds a write transaction for the whole test, so the recording
  // can never get in.
  chronicle::ChronicleStore other = chronicle::ChronicleStore::open(file);
  platform::WriteTransaction held(other.database());
  RecordingConsole console;
  // 200 ms instead of the ten-minute default keeps the test short while still exercising the wait.
  EXPECT_FALSE(recordInChronicle(chronicle::testWar("wojna1", {"a"}), archive.path() / "wojna1",
                                 console, 200ms));
  // Three lines: the waiting notice, one line not checked here, and the indented reason naming the
  // lock.
  ASSERT_EQ(console.lines.size(), 3u);
  EXPECT_EQ(console.lines[0], "Kronika: inny program zapisuje kronikę, czekam..."_iso);
  EXPECT_EQ(console.lines[2], "  inny program zbyt długo trzyma bazę (database is locked)"_iso);
  EXPECT_TRUE(console.failureNoted());
}

}  // namespace
}  // namespace obleg::analyzer
