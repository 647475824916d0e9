// raportownik: downloads report links, runs oblegstat on them and, for a
// single report, starts oblegplay on its replay.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "launcher/launcher_places.h"
#include "launcher/launcher_window.h"
#include "launcher/program_commands.h"
#include "platform/process/child_process.h"
#include "platform/program_arguments.h"
#include "platform/suite_options.h"

namespace {

constexpr char kHelp[] =
    "Użycie: raportownik [--help | --version]\n"
    "Okno do analizy raportów: wklej link jednego raportu albo zbierz kilka linków,\n"
    "a raportownik pobierze strony, uruchomi oblegstat i pokaże statystykę.\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = obleg::platform::programArguments(argc, argv);
  if (auto code =
          obleg::platform::answerSuiteOptions(args, {"raportownik", kHelp}, std::cout, std::cerr)) {
    return *code;
  }
  using namespace obleg::launcher;

  const LauncherPlaces places = findLauncherPlaces();
  LauncherModel model(places.reportFolder);
  model.setChroniclePage(existingChroniclePage(places.reportFolder));
  LauncherWindow window(model, places);
  // The updater runs on by itself. An installation without one beside the
  // launcher (a package) is kept up to date by its package manager.
  if (const std::optional<Command> updater = updaterBeside(places.programFolder)) {
    obleg::platform::startDetached(updater->program, updater->args);
  }
  window.show();
  return window.run();
}
