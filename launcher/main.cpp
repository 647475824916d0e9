// raportownik: downloads report links, runs oblegstat on them and, for a
// single report, starts oblegplay on its replay.
#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "launcher/analysis.h"
#include "launcher/base_folder.h"
#include "launcher/child_program_starter.h"
#include "launcher/launcher_window.h"
#include "platform/file_system.h"
#include "platform/process/child_process.h"
#include "platform/program_arguments.h"
#include "platform/suite_options.h"
#include "platform/user_folders.h"

namespace {

constexpr char kHelp[] =
    "Użycie: raportownik [--help | --version]\n"
    "Okno do analizy raportów: wklej link jednego raportu albo zbierz kilka linków,\n"
    "a raportownik pobierze strony, uruchomi oblegstat i pokaże statystykę.\n";

std::string environmentText(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Without a display the window cannot open: say so and end.
[[noreturn]] void windowFailed(const char*, ...) {
  std::fprintf(stderr, "Bład: Bład krytyczny!\n");
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = obleg::platform::programArguments(argc, argv);
  if (auto code =
          obleg::platform::answerSuiteOptions(args, {"raportownik", kHelp}, std::cout, std::cerr)) {
    return *code;
  }
  using namespace obleg::launcher;

  const std::string current = obleg::platform::currentFolder().string();
  const std::string temp = environmentText("TMPDIR");
  LauncherPlaces places;
  places.currentFolder = current;
  places.programFolder = obleg::platform::programFolder();
  const std::string home = environmentText("HOME");
  places.baseFolder = writableBaseFolder(
      baseFolder({current, home, temp.empty() ? "/tmp" : temp, places.programFolder.string()}),
      withTrailingSeparator(obleg::platform::userDataFolder().string()));
  places.pageOpener = findOnSearchPath("xdg-open", environmentText("PATH"));

  Fl::fatal = windowFailed;
  LauncherModel model(withTrailingSeparator(current));
  LauncherWindow window(model, places);
  // The updater runs on by itself. An installation without one beside the
  // launcher (a package) is kept up to date by its package manager.
  if (const std::optional<Command> updater = updaterBeside(places.programFolder)) {
    obleg::platform::startDetached(updater->program, updater->args);
  }
  window.show();
  return Fl::run();
}
