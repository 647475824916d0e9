#include "platform/process/open_document.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "support/temp_folder.h"

namespace obleg::platform {
namespace {

namespace fs = std::filesystem;

// Runs the test with PATH set to `value`, the old one put back after.
class ScopedSearchPath {
 public:
  explicit ScopedSearchPath(const std::string& value) {
    if (const char* old = std::getenv("PATH")) old_ = old;
    setenv("PATH", value.c_str(), 1);
  }
  ~ScopedSearchPath() {
    if (old_) {
      setenv("PATH", old_->c_str(), 1);
    } else {
      unsetenv("PATH");
    }
  }
  ScopedSearchPath(const ScopedSearchPath&) = delete;
  ScopedSearchPath& operator=(const ScopedSearchPath&) = delete;

 private:
  std::optional<std::string> old_;
};

// An xdg-open that notes its argument in `record`.
void writeOpener(const TempFolder& folder, const std::string& name, const fs::path& record) {
  const fs::path opener =
      folder.write(name, "#!/bin/sh\nprintf '%s' \"$1\" > '" + record.string() + ".tmp'\n/bin/mv '" +
                             record.string() + ".tmp' '" + record.string() + "'\n");
  fs::permissions(opener, fs::perms::owner_all);
}

std::string waitForFile(const fs::path& file) {
  for (int i = 0; i < 500 && !fs::exists(file); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return TempFolder::read(file);
}

TEST(OpenDocumentTest, StartsTheOpenerFoundInAnAbsoluteFolder) {
  TempFolder folder;
  const fs::path record = folder.path() / "opened";
  writeOpener(folder, "bin/xdg-open", record);
  const fs::path page = folder.path() / "wojna żółć" / "podsumowanie.htm";
  // The relative entry and the empty one (the working folder) are passed over.
  ScopedSearchPath path("bin::" + (folder.path() / "missing").string() + ":" +
                        (folder.path() / "bin").string());
  ASSERT_TRUE(openDocument(page));
  EXPECT_EQ(waitForFile(record), page.string());
}

TEST(OpenDocumentTest, NoOpenerOnTheSearchPathIsReported) {
  TempFolder folder;
  writeOpener(folder, "bin/xdg-open", folder.path() / "opened");
  // Only a relative folder holds one: it must not be taken.
  const fs::path previous = fs::current_path();
  fs::current_path(folder.path());
  {
    ScopedSearchPath path("bin:" + (folder.path() / "empty").string());
    EXPECT_FALSE(openDocument(folder.path() / "a.htm"));
  }
  fs::current_path(previous);
  EXPECT_FALSE(fs::exists(folder.path() / "opened"));
}

}  // namespace
}  // namespace obleg::platform
