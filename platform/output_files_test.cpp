/*
 * Tests DiskOutputFiles in a temporary folder. Exact bytes, including CR LF, a zero byte and 0xFF,
 * must survive create, replace and append. A page gets its head only when it starts empty. Each
 * call must report failure when a plain file stands where a folder is needed.
 */
#include "platform/output_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace obleg::platform {
namespace {

TEST(DiskOutputFiles, WritesReplacesAndAppendsExactBytes) {
  TempFolder scratch;
  DiskOutputFiles files;
  const std::filesystem::path page = scratch.path() / "a.html";
  // The explicit length 5 keeps the embedded zero byte, where a plain literal would end the view.
  const std::string_view bytes("x\r\n\0\xFF", 5);
  // A longer text written first shows that the next writeFile truncates the file instead of
  // overwriting its start.
  ASSERT_TRUE(files.writeFile(page, "old text that is longer"));
  ASSERT_TRUE(files.writeFile(page, bytes));
  EXPECT_EQ(TempFolder::read(page), std::string(bytes));
  ASSERT_TRUE(files.appendToFile(page, "y"));
  EXPECT_EQ(TempFolder::read(page), std::string(bytes) + "y");
  const std::filesystem::path fresh = scratch.path() / "b.html";
  ASSERT_TRUE(files.appendToFile(fresh, "z"));
  EXPECT_EQ(TempFolder::read(fresh), "z");

  // A page gets its head only while it is missing or empty.
  const std::filesystem::path grown = scratch.path() / "c.html";
  using PageAppend = OutputFiles::PageAppend;
  EXPECT_EQ(files.appendToPage(grown, "head;", "one;"), PageAppend::kWritten);
  EXPECT_EQ(files.appendToPage(grown, "head;", "two;"), PageAppend::kWritten);
  EXPECT_EQ(TempFolder::read(grown), "head;one;two;");
  // The file is emptied so that an existing file with no bytes is shown to get the head again,
  // even with empty page bytes.
  ASSERT_TRUE(files.writeFile(grown, ""));
  EXPECT_EQ(files.appendToPage(grown, "head;", ""), PageAppend::kWritten);
  EXPECT_EQ(TempFolder::read(grown), "head;");
}

TEST(DiskOutputFiles, ReportsWhatItCouldNotDo) {
  TempFolder scratch;
  DiskOutputFiles files;
  // A plain file stands where a folder is wanted.
  const std::filesystem::path blocker = scratch.path() / "plik";
  // The temporary ofstream is closed at the end of this statement, so the blocker is on disk
  // before the calls below.
  std::ofstream(blocker) << "x";
  EXPECT_FALSE(files.createFolder(blocker / "sub"));
  EXPECT_FALSE(files.writeFile(blocker / "a.html", "x"));
  EXPECT_FALSE(files.appendToFile(blocker / "a.html", "x"));
  EXPECT_FALSE(files.writeFile(scratch.path(), "a folder is no page"));
  EXPECT_EQ(files.appendToPage(blocker / "a.html", "head", "x"),
            OutputFiles::PageAppend::kNotOpened);

  const std::filesystem::path folder = scratch.path() / "nowy";
  EXPECT_TRUE(files.createFolder(folder));
  EXPECT_TRUE(files.createFolder(folder));  // already there
  std::ofstream(folder / "a.html") << "x";
  std::filesystem::create_directory(folder / "podkatalog");
  // Only plain files are deleted, so the subfolder stays. An empty result means every file was
  // removed.
  EXPECT_TRUE(files.emptyFolder(folder).empty());
  EXPECT_FALSE(std::filesystem::exists(folder / "a.html"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "podkatalog"));
}

}  // namespace
}  // namespace obleg::platform
