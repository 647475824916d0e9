/*
 * Program entry for oblegstat: it switches the console to UTF-8, collects the arguments and
 * answers the suite options, and otherwise runs the analyzer on standard input and output.
 */
#include <iostream>
#include <string>
#include <vector>

#include "analyzer/run/entry.h"
#include "analyzer/run/help_text.h"
#include "platform/console.h"
#include "platform/memory.h"
#include "platform/program_arguments.h"
#include "platform/suite_options.h"

int main(int argc, char** argv) {
  obleg::platform::useUtf8Console();
  const std::vector<std::string> args = obleg::platform::programArguments(argc, argv);
  // When a code comes back, main exits with it and the analyzer never runs.
  if (auto code = obleg::platform::answerSuiteOptions(
          args, {"oblegstat", obleg::analyzer::analyzerHelpText()}, std::cout, std::cerr)) {
    return *code;
  }
  obleg::platform::keepFreedMemoryForReuse();
  obleg::platform::StreamConsole console(std::cin, std::cout);
  return obleg::analyzer::runEntry(args, console);
}
