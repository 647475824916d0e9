/*
 * Program entry point: sets the console to UTF-8 and turns the arguments into UTF-8 strings. The
 * shared suite options get the first answer, using the program's name and help text. Otherwise the
 * chronicle command runs, and its exit code is returned.
 */
#include <iostream>
#include <string>
#include <vector>

#include "chronicle/program/chronicle_command.h"
#include "platform/program_arguments.h"
#include "platform/suite_options.h"

int main(int argc, char** argv) {
  obleg::platform::useUtf8Console();
  const std::vector<std::string> args = obleg::platform::programArguments(argc, argv);
  if (auto code = obleg::platform::answerSuiteOptions(
          args, {"oblegkronika", obleg::chronicle::chronicleHelpText()}, std::cout, std::cerr)) {
    return *code;
  }
  return obleg::chronicle::runChronicleCommand(args, std::cout, std::cerr);
}
