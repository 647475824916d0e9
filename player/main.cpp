// oblegplay: plays a siege back from its replay file.
#include <iostream>
#include <string>
#include <vector>

#include "platform/program_arguments.h"
#include "platform/suite_version.h"
#include "player/command_line.h"
#include "player/headless.h"
#include "player/terminal_text.h"
#include "player/window_program.h"

int main(int argc, char** argv) {
  // UTF-8 on every system: on Windows read through the wide-character API.
  const std::vector<std::string> args = obleg::platform::programArguments(argc, argv);
  // Without options of its own, every argument goes to the window program unchanged, with debug
  // off.
  if (!obleg::player::hasOwnOptions(args)) return obleg::player::runWindowProgram(args, false);

  const obleg::player::OwnOptions options = obleg::player::readOwnOptions(args);
  if (options.help) {
    std::cout << obleg::player::helpText();
    return 0;
  }
  if (options.version) {
    std::cout << "oblegplay " << obleg::platform::kSuiteVersion << "\n";
    return 0;
  }
  // --debug without a headless request or a parse error opens the window in debug mode with the
  // remaining arguments.
  if (options.debug && !options.headless && options.error.empty())
    return obleg::player::runWindowProgram(options.windowArgs, true);
  // Every other case without a headless request is a usage error: message, help, exit code 2,
  // apart from the 1 of a failed run.
  if (!options.headless) {
    std::cerr << "oblegplay: " << obleg::player::forTerminal(options.error) << "\n\n"
              << obleg::player::helpText();
    return 2;
  }
  // Headless runs return 0, or 1 after writing their message.
  return obleg::player::runHeadless(*options.headless, std::cout, std::cerr);
}
