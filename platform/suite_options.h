// Arguments that begin with "--" belong to the suite, not to a program's own
// command line: every program answers --help and --version the same way, and
// every other argument keeps its meaning. A program calls this first:
//
//   if (auto code = answerSuiteOptions(args, {"oblegplay", kHelp}, std::cout, std::cerr))
//     return *code;
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace obleg::platform {

struct ProgramInfo {
  std::string_view name;      // the program's file name without extension
  std::string_view helpText;  // UTF-8, every line ending in '\n'
};

// nullopt when no argument begins with "--". Otherwise the first such argument
// is answered: "--help" writes the help text and "--version" the line
// "<name> <suite version>" to `out` (exit code 0); any other writes an error
// and a pointer to --help to `err` (exit code 2).
std::optional<int> answerSuiteOptions(const std::vector<std::string>& args,
                                      const ProgramInfo& program, std::ostream& out,
                                      std::ostream& err);

}  // namespace obleg::platform
