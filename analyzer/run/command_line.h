// The analyzer's options: from the command line, or typed at its prompt when
// it was started without arguments.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/base/run_options.h"
#include "platform/console.h"

namespace obleg::analyzer {

struct CommandLine {
  RunOptions options;
  // The last argument longer than 3 bytes, with a path separator at its end;
  // empty when no argument named a folder. As the file system spells it.
  std::string folderText;
  int argumentsRead = 0;  // arguments before the first empty one
};

// Reads the arguments (program name excluded) up to the first empty one:
// double quotes are stripped from both ends, option words set their option,
// and every argument is echoed as "arg N = '...'".
CommandLine parseArguments(const std::vector<std::string>& args, platform::Console& console);

// The folder text (or the path of a file chosen inside the folder) made
// absolute against `currentFolder` when it is relative, so that a bare name
// such as "raporty/" keeps its last component as the run name (relative, its
// only separator is the last one and the name would be empty). "." and ".."
// components are resolved by name; an absolute text, an empty one or an
// unknown current folder leave the text as it was.
std::string absoluteFolderText(std::string_view folderText,
                               const std::filesystem::path& currentFolder);

// Sets the option named by one of "nc", "t1", "t2", "o1", "o2", "o3", "bk"; false
// for any other word.
bool applyOptionWord(std::string_view word, RunOptions& options);

// Asks "podaj komende:? " until the answer is empty (or the input ends); "s"
// and "short" choose the short report.
void askCommands(RunOptions& options, platform::Console& console);

}  // namespace obleg::analyzer
