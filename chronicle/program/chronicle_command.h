// The command line of oblegkronika:
//   oblegkronika [FOLDER_OR_DATABASE] [od=RRRR-MM-DD] [do=RRRR-MM-DD] [przeciw=KLAN]
// The folder is the one holding kronika.sqlite (the current folder when none
// is given); a file is taken as the database itself.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chronicle/site/chronicle_scope.h"

namespace obleg::chronicle {

struct ChronicleCommand {
  std::string place;  // UTF-8 path text; '' for the current folder
  ChronicleScope scope;
};

struct ParsedCommand {
  std::optional<ChronicleCommand> command;
  std::string problem;  // Polish, when command is empty
};

ParsedCommand parseChronicleCommand(const std::vector<std::string>& args);

// The help text (UTF-8, each line ending in '\n').
std::string_view chronicleHelpText();

// Runs the program: 0 when the site was written, 1 when it could not be,
// 2 for a command line it does not understand.
int runChronicleCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace obleg::chronicle
