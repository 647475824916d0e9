/*
 * Answers the suite-wide options: it scans the arguments for the first one beginning with "--". It
 * then returns 0 after help or version, 2 after an unknown option, and nullopt when there is none.
 */
#include "platform/suite_options.h"

#include <ostream>

#include "platform/suite_version.h"

namespace obleg::platform {

std::optional<int> answerSuiteOptions(const std::vector<std::string>& args,
                                      const ProgramInfo& program, std::ostream& out,
                                      std::ostream& err) {
  for (const std::string& arg : args) {
    // rfind from position 0 tests only the prefix, so "-h", "-" and a quoted "\"--help\"" pass
    // through to the program.
    if (arg.rfind("--", 0) != 0) continue;
    if (arg == "--help") {
      out << program.helpText << std::flush;
      return 0;
    }
    if (arg == "--version") {
      out << program.name << ' ' << kSuiteVersion << '\n' << std::flush;
      return 0;
    }
    err << program.name << ": nieznana opcja '" << arg << "'\n"
        << "Pomoc: " << program.name << " --help\n" << std::flush;
    return 2;
  }
  return std::nullopt;
}

}  // namespace obleg::platform
