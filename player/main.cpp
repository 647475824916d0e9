// oblegplay: plays a siege back from its replay file.
#include <iostream>
#include <string>
#include <vector>

#include "platform/program_arguments.h"
#include "platform/suite_version.h"
#include "player/command_line.h"
#include "player/headless.h"
#include "player/window_program.h"

int main(int argc, char** argv) {
  // UTF-8 on every system: on Windows read through the wide-character API.
  const std::vector<std::string> args = obleg::programArguments(argc, argv);
  if (!obleg::hasOwnOptions(args)) return obleg::runWindowProgram(args);

  const obleg::OwnOptions options = obleg::readOwnOptions(args);
  if (options.help) {
    std::cout << obleg::helpText();
    return 0;
  }
  if (options.version) {
    std::cout << "oblegplay " << obleg::kSuiteVersion << "\n";
    return 0;
  }
  if (!options.headless) {
    std::cerr << "oblegplay: " << options.error << "\n\n" << obleg::helpText();
    return 2;
  }
  return obleg::runHeadless(*options.headless, std::cout, std::cerr);
}
