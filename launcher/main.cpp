// raportownik: downloads report links, runs oblegstat on them and, for a
// single report, starts oblegplay on its replay.
#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "launcher/analysis.h"
#include "launcher/base_folder.h"
#include "launcher/child_program_starter.h"
#include "launcher/launcher_window.h"
#include "platform/file_system.h"
#include "platform/process/child_process.h"
#include "platform/suite_version.h"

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
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::cout << kHelp;
      return 0;
    }
    if (arg == "--version") {
      std::cout << "raportownik " << obleg::kSuiteVersion << "\n";
      return 0;
    }
    if (arg.rfind("--", 0) == 0) {
      std::cerr << "raportownik: nieznana opcja " << arg << "\n" << kHelp;
      return 2;
    }
  }

  const std::string current = obleg::currentFolder().string();
  const std::string temp = environmentText("TMPDIR");
  obleg::LauncherPlaces places;
  places.currentFolder = current;
  places.programFolder = obleg::programFolder();
  const std::string home = environmentText("HOME");
  places.baseFolder = obleg::writableBaseFolder(
      obleg::baseFolder({current, home, temp.empty() ? "/tmp" : temp,
                         places.programFolder.string()}),
      obleg::userDataFolder(environmentText("XDG_DATA_HOME"), home));
  places.pageOpener = obleg::findOnSearchPath("xdg-open", environmentText("PATH"));

  Fl::fatal = windowFailed;
  obleg::LauncherModel model(obleg::withTrailingSeparator(current));
  obleg::LauncherWindow window(model, places);
  // The updater runs on by itself; when it is missing, nothing else changes.
  const obleg::Command updater = obleg::updaterCommand(places.programFolder);
  obleg::startDetached(updater.program, updater.args);
  window.show();
  return Fl::run();
}
