/*
 * Tests of the guarded opens on real files, links and FIFOs in a temporary folder. They cover
 * writes that create, empty and append, and refusals for links at a file or its folder, for FIFOs
 * and for folders. They also cover bounded reads, and the folder helpers that list links apart
 * from files and leave a linked folder alone. writeGuarded wraps openForWriting, so each case
 * comes down to one boolean and a refusal.
 */
#include "platform/guarded_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "tests/support/temp_folder.h"

namespace obleg::platform {
namespace {

namespace fs = std::filesystem;

// Writes through openForWriting; false when it refused.
bool writeGuarded(const fs::path& path, const std::string& bytes, bool append,
                  FileRefusal* refusal) {
  // A refusal leaves nothing open, so there is nothing to close.
  std::FILE* file = openForWriting(path, append, refusal);
  if (!file) return false;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return true;
}

TEST(GuardedFile, WritesRegularFilesCreatedEmptiedOrAppended) {
  TempFolder folder;
  const fs::path page = folder.path() / "page.html";
  // Starts at kFailed, so the check below proves openForWriting wrote kNone on success.
  FileRefusal refusal = FileRefusal::kFailed;
  ASSERT_TRUE(writeGuarded(page, "first", false, &refusal));
  EXPECT_EQ(refusal, FileRefusal::kNone);
  ASSERT_TRUE(writeGuarded(page, "+more", true, &refusal));
  // Appending puts "+more" after the five bytes already there.
  EXPECT_EQ(TempFolder::read(page), "first+more");
  ASSERT_TRUE(writeGuarded(page, "new", false, &refusal));
  // Without append the file is emptied first, so the ten bytes before are gone.
  EXPECT_EQ(TempFolder::read(page), "new");
}

// An archive of reports can carry links named like the run's outputs: to a
// file of the user's, or in place of an output folder.
TEST(GuardedFile, NeverWritesThroughALinkAtTheFileOrItsFolder) {
  TempFolder folder;
  const fs::path victim = folder.write("outside/victim.txt", "keep me");
  const fs::path reports = folder.path() / "reports";
  fs::create_directories(reports);
  // A link in place of an output file; writing through it would change the victim.
  fs::create_symlink(victim, reports / "raport_reports.html");
  // A link in place of an output folder. Files under it are refused by the parent check, even
  // names that do not exist yet.
  fs::create_directory_symlink(folder.path() / "outside", reports / "gracze_reports");
  // A dangling link: following it with O_CREAT would make the file it names outside the reports
  // folder.
  fs::create_symlink(folder.path() / "outside" / "absent.txt", reports / "dangling.html");
  const struct {
    fs::path path;
    bool append;
  } cases[] = {
      {reports / "raport_reports.html", false},
      {reports / "raport_reports.html", true},
      {reports / "gracze_reports" / "victim.txt", false},
      {reports / "gracze_reports" / "victim.txt", true},
      {reports / "gracze_reports" / "new.html", false},
      {reports / "dangling.html", false},
  };
  // Every case must fail with kLink, whether it appends or empties.
  for (const auto& c : cases) {
    FileRefusal refusal = FileRefusal::kNone;
    EXPECT_FALSE(writeGuarded(c.path, "evil", c.append, &refusal)) << c.path;
    EXPECT_EQ(refusal, FileRefusal::kLink) << c.path;
  }
  EXPECT_EQ(TempFolder::read(victim), "keep me");
  // Nothing was created through the folder link or the dangling link.
  EXPECT_FALSE(fs::exists(folder.path() / "outside" / "new.html"));
  EXPECT_FALSE(fs::exists(folder.path() / "outside" / "absent.txt"));
}

TEST(GuardedFile, NamesLinksAndFollowsOnlyTheFolderItWasGiven) {
  TempFolder folder;
  const fs::path real = folder.path() / "real";
  fs::create_directories(real);
  fs::create_directory_symlink(real, folder.path() / "link");
  EXPECT_TRUE(isLink(folder.path() / "link"));
  EXPECT_FALSE(isLink(real));
  EXPECT_FALSE(isLink(folder.path() / "missing"));
  // equivalent compares the files themselves, not how the two paths are spelled.
  EXPECT_TRUE(fs::equivalent(withoutFinalLink(folder.path() / "link"), real));
  EXPECT_FALSE(isLink(withoutFinalLink(folder.path() / "link")));
  // A path that is no link comes back exactly as given.
  EXPECT_EQ(withoutFinalLink(real), real);
  // Files directly in the followed folder are then written.
  EXPECT_TRUE(writeGuarded(withoutFinalLink(folder.path() / "link") / "a.html", "x", false, nullptr));
  EXPECT_EQ(TempFolder::read(real / "a.html"), "x");
}

// A FIFO in place of a report or an output would block an open until some
// other process opened its other end: both opens refuse it at once.
TEST(GuardedFile, RefusesFifosAndFoldersWithoutWaiting) {
  TempFolder folder;
  const fs::path fifo = folder.path() / "5.htm";
  // A named pipe with no process at either end.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  FileRefusal refusal = FileRefusal::kNone;
  // A write-only non-blocking open with no reader fails with ENXIO, which maps to kNotRegular.
  EXPECT_FALSE(writeGuarded(fifo, "x", false, &refusal));
  EXPECT_EQ(refusal, FileRefusal::kNotRegular);
  // A read-only non-blocking open of the FIFO succeeds at once and is refused by fstat.
  EXPECT_EQ(readBoundedFile(fifo, 1000).refusal, FileRefusal::kNotRegular);
  // A folder opens for reading and is then refused by fstat.
  EXPECT_EQ(readBoundedFile(folder.path(), 1000).refusal, FileRefusal::kNotRegular);
  // A missing file gives ENOENT, which maps to kFailed.
  EXPECT_EQ(readBoundedFile(folder.path() / "missing", 1000).refusal, FileRefusal::kFailed);
}

TEST(GuardedFile, ReadsRegularFilesWithinTheirBound) {
  TempFolder folder;
  const fs::path page = folder.write("1.htm", "0123456789");
  const BoundedRead whole = readBoundedFile(page, 10);
  ASSERT_TRUE(whole.bytes);
  EXPECT_EQ(*whole.bytes, "0123456789");
  EXPECT_EQ(whole.size, 10u);

  // Ten bytes against a bound of nine: refused, yet the size is still reported.
  const BoundedRead over = readBoundedFile(page, 9);
  EXPECT_FALSE(over.bytes);
  EXPECT_EQ(over.refusal, FileRefusal::kTooLarge);
  EXPECT_EQ(over.size, 10u);

  // Far above the bound, and never read: a sparse file costs nothing.
  const fs::path huge = folder.write("2.htm", "");
  // 1 << 40 is 1 TiB, against a bound of 64 << 20, which is 64 MiB.
  fs::resize_file(huge, std::uintmax_t{1} << 40);
  EXPECT_EQ(readBoundedFile(huge, std::uintmax_t{64} << 20).refusal, FileRefusal::kTooLarge);

  // The kernel's files say they are empty and yet give text, as a page
  // growing while it is read gives more: only what the size said is read.
  const BoundedRead status = readBoundedFile("/proc/self/status", 1000);
  ASSERT_TRUE(status.bytes);
  EXPECT_EQ(*status.bytes, "");

  const fs::path victim = folder.write("victim.txt", "secret");
  fs::create_symlink(victim, folder.path() / "3.htm");
  // O_NOFOLLOW makes the open fail with ELOOP, so even a link to a readable file is refused as
  // kLink.
  const BoundedRead linked = readBoundedFile(folder.path() / "3.htm", 1000);
  EXPECT_FALSE(linked.bytes);
  EXPECT_EQ(linked.refusal, FileRefusal::kLink);
}

TEST(GuardedFile, ListsLinksApartFromFiles) {
  TempFolder folder;
  folder.write("1.htm", "a");
  // Writing sub/x also makes the folder sub, which 3.htm links to below.
  folder.write("sub/x", "b");
  fs::create_symlink(folder.path() / "1.htm", folder.path() / "2.htm");
  fs::create_directory_symlink(folder.path() / "sub", folder.path() / "3.htm");
  fs::create_symlink(folder.path() / "gone", folder.path() / "4.htm");
  // The three links point at a file, a folder and nothing.
  const std::optional<FolderFiles> listed = listFolderFiles(folder.path());
  ASSERT_TRUE(listed);
  // Only the real regular file counts as a file.
  EXPECT_EQ(listed->files, std::vector<std::string>({"1.htm"}));
  // Each link is listed as a link, whatever lies at its target, and the links are kept out of the
  // files.
  EXPECT_EQ(listed->links, std::vector<std::string>({"2.htm", "3.htm", "4.htm"}));
  // listFileNames is expected to give the same list, with the links left out.
  EXPECT_EQ(listFileNames(folder.path()), listed->files);
}

TEST(GuardedFile, EmptiesNoFolderThroughALink) {
  TempFolder folder;
  const fs::path victim = folder.write("outside/victim.txt", "keep me");
  fs::create_directory_symlink(folder.path() / "outside", folder.path() / "gracze_x");
  // Given a link to a folder, the call is expected to give an empty result and leave the files
  // behind the link as they are.
  EXPECT_TRUE(emptyFolder(folder.path() / "gracze_x").empty());
  EXPECT_EQ(TempFolder::read(victim), "keep me");
}

}  // namespace
}  // namespace obleg::platform
