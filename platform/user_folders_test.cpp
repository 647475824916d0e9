/*
 * Checks the XDG rule on fixed values, then userDataFolder against the live environment, which
 * ScopedVariable sets and restores around each check.
 */
#include "platform/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace obleg::platform {
namespace {

TEST(UserFoldersTest, XdgRule) {
  struct Case {
    const char* dataHome;
    const char* home;
    const char* folder;
  };
  // Each row traces one branch: "rel" fails the leading-slash test and falls back to HOME, and an
  // empty HOME still gives an absolute path because a slash is added before ".local/share".
  const Case cases[] = {
      {"/x/data", "/home/ala", "/x/data/raportownik"},
      {"/x/data/", "/home/ala", "/x/data/raportownik"},
      {"", "/home/ala", "/home/ala/.local/share/raportownik"},
      {"", "/home/ala/", "/home/ala/.local/share/raportownik"},
      {"rel", "/home/ala/", "/home/ala/.local/share/raportownik"},  // relative: ignored
      {"/", "/home/ala", "/raportownik"},
      {"", "", "/.local/share/raportownik"},  // never a folder relative to the working one
      {"", "/home/żółć", "/home/żółć/.local/share/raportownik"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(xdgUserDataFolder(c.dataHome, c.home), std::filesystem::path(c.folder))
        << "XDG_DATA_HOME=" << c.dataHome << " HOME=" << c.home;
  }
}

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
 public:
  // name_ keeps the pointer, not a copy, so the name must outlive the object, as string literals
  // do; a null value unsets the variable.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserFoldersTest, ReadsTheVariablesOfTheRunningProgram) {
  {
    ScopedVariable data("XDG_DATA_HOME", "/srv/dane");
    ScopedVariable home("HOME", "/home/ala");
    EXPECT_EQ(userDataFolder(), std::filesystem::path("/srv/dane/raportownik"));
  }
  // The inner block has ended, so both variables are already restored; this pair unsets
  // XDG_DATA_HOME to reach the HOME fallback.
  ScopedVariable data("XDG_DATA_HOME", nullptr);
  ScopedVariable home("HOME", "/home/ola");
  EXPECT_EQ(userDataFolder(), std::filesystem::path("/home/ola/.local/share/raportownik"));
}

}  // namespace
}  // namespace obleg::platform
