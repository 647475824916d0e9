// The analyzer started without arguments on a desktop: the file-open dialog
// opens in the current folder, and the file picked there names the report
// folder. Runs on a virtual X server driven by xdotool.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/virtual_display.h"

namespace obleg {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

const fs::path kProgram = fs::path(OBLEG_BIN_DIR) / "oblegstat";
const char* const kWindowTitle = "^Wybierz katalog\\.$";

bool hasTool(const std::string& name) {
  return std::system(("command -v " + name + " > /dev/null 2>&1").c_str()) == 0;
}

// Which chooser FLTK shows: the desktop's (GTK, when installed) or its own.
// Both must work, since which one a machine has depends on its libraries.
enum class Chooser { kDesktop, kFltkOwn };

class OblegstatWindow : public ::testing::TestWithParam<Chooser> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(hasTool("Xvfb") && hasTool("xdotool"))
        << "Xvfb and xdotool are needed (scripts/setup installs them)";
    // A home of its own: the desktop chooser records recently used files there.
    fs::create_directories(home() / ".local/share");
    if (GetParam() == Chooser::kFltkOwn) {
      root_.write("home/.fltk/fltk.org/fltk.prefs",
                  "; FLTK preferences file format 1.0\n; vendor: fltk.org\n"
                  "; application: fltk\n\n[.]\n\n[./options]\nFNFCUsesGTK:0\n");
    }
    root_.write("raporty/strona.htm", "<html><body>nic ciekawego</body></html>");
  }

  fs::path home() const { return root_.path() / "home"; }
  fs::path reports() const { return root_.path() / "raporty"; }

  // Starts the program without arguments inside the report folder, with
  // answers for the command prompt and the closing prompt on its input.
  void startProgram(const VirtualDisplay& display) {
    std::ofstream(root_.path() / "stdin.txt") << "\n\n";
    // The sanitizer build's leak check is told about the libraries' caches.
    const fs::path supp = fs::path(OBLEG_SOURCE_DIR) / "tests/support/desktop_leaks.supp";
    const std::string leakOptions = "suppressions=" + supp.string() + ":print_suppressions=0";
    const std::string command =
        "cd " + shellQuoted(reports().string()) + " && env HOME=" +
        shellQuoted(home().string()) + " DISPLAY=" + display.name() +
        " LSAN_OPTIONS=" + shellQuoted(leakOptions) + " " + shellQuoted(kProgram.string()) +
        " < ../stdin.txt > ../stdout.txt 2>&1; echo $? > ../exit_code.tmp;"
        " mv ../exit_code.tmp ../exit_code.txt";
    runShell("(" + command + ") > /dev/null 2>&1 &");
  }

  // The program's exit code once it has ended; nullopt when it did not end in time.
  std::optional<std::string> awaitExit() {
    return awaitFileLine(root_.path() / "exit_code.txt", seconds(60));
  }
  std::string output() const { return TempFolder::read(root_.path() / "stdout.txt"); }

  TempFolder root_;
};

TEST_P(OblegstatWindow, FilePickedInTheDialogNamesTheReportFolder) {
  VirtualDisplay display(root_.path());
  ASSERT_FALSE(display.name().empty()) << TempFolder::read(root_.path() / "xvfb.log");
  startProgram(display);
  // The dialog starts in the current folder, so the bare file name picks the
  // page inside the report folder.
  ASSERT_TRUE(display.xdotool("search --sync --onlyvisible --name '" + std::string(kWindowTitle) +
                              "' windowfocus --sync type --delay 30 strona.htm"))
      << output();
  ASSERT_TRUE(display.xdotool("key Return")) << output();
  const std::optional<std::string> code = awaitExit();
  ASSERT_TRUE(code.has_value()) << "still running; output so far:\n" << output();
  EXPECT_EQ(*code, "0") << output();
  const std::string folder = reports().string();
  EXPECT_NE(output().find("robimy - " + folder + "/strona.htm\nLokalizacja katalogu: '" + folder +
                          "'\nNazwa katalogu: 'raporty'\npodaj komende:? "),
            std::string::npos)
      << output();
  EXPECT_TRUE(fs::exists(reports() / "raport_raporty.html"));
}

TEST_P(OblegstatWindow, CancelledDialogRunsNothing) {
  VirtualDisplay display(root_.path());
  ASSERT_FALSE(display.name().empty()) << TempFolder::read(root_.path() / "xvfb.log");
  startProgram(display);
  ASSERT_TRUE(display.xdotool("search --sync --onlyvisible --name '" + std::string(kWindowTitle) +
                              "' windowfocus --sync"))
      << output();
  ASSERT_TRUE(display.xdotool("key Escape")) << output();
  const std::optional<std::string> code = awaitExit();
  ASSERT_TRUE(code.has_value()) << "still running; output so far:\n" << output();
  EXPECT_EQ(*code, "1") << output();  // nothing was analysed
  EXPECT_TRUE(output().ends_with("musisz wybrac katalog!\n\nWcisnij Enter aby zakonczyc."))
      << output();
  EXPECT_FALSE(fs::exists(reports() / "raport_raporty.html"));
}

INSTANTIATE_TEST_SUITE_P(Choosers, OblegstatWindow,
                         ::testing::Values(Chooser::kDesktop, Chooser::kFltkOwn),
                         [](const ::testing::TestParamInfo<Chooser>& param) {
                           return param.param == Chooser::kDesktop ? "Desktop" : "FltkOwn";
                         });

}  // namespace
}  // namespace obleg
