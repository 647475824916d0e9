// The programs the launcher starts and their argument lists. Each argument
// reaches the program as it stands (no shell, no quoting), so a folder name
// with quotes, spaces or "$(...)" stays a folder name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace obleg::launcher {

struct Command {
  std::filesystem::path program;
  std::vector<std::string> args;

  bool operator==(const Command&) const = default;
};

// The updater, told the suite's version so that it can compare it with the server's.
Command updaterCommand(const std::filesystem::path& programFolder);
// The updater's command when an executable updater lies beside the launcher;
// nullopt otherwise (an installation kept up to date by a package manager).
std::optional<Command> updaterBeside(const std::filesystem::path& programFolder);
// The analyzer on one folder: full report, no closing prompt, every report kind;
// without `recordInChronicle` ("bk"), the run leaves the chronicle alone.
Command analyzerCommand(const std::filesystem::path& programFolder,
                        const std::string& targetFolder, bool recordInChronicle = true);
// The player on the replay that the analyzer wrote for page `page` of the
// single-report folder "temp/".
Command playerCommand(const std::filesystem::path& programFolder, const std::string& targetFolder,
                      int page);
// Opens a page in the user's browser.
Command pageOpenerCommand(const std::filesystem::path& opener, const std::string& page);

// The summary page the analyzer writes for a folder ending in "/":
// ".../NAME/" gives ".../NAME/raport_NAME.html".
std::string summaryPagePath(const std::string& targetFolder);

// The chronicle page of the wars kept beside a war folder: ".../raporty/wojna1/"
// gives ".../raporty/kronika.html". A folder with no parent gives "".
std::string chroniclePagePath(const std::string& targetFolder);

}  // namespace obleg::launcher
