/*
 * Builds the command lines the launcher starts and the paths of pages the analyzer writes, using
 * string and path work only. Each command is a program in the given program folder plus a separate
 * argument list, and `programFile` adds ".exe" on Windows. `updaterBeside` returns the updater's
 * command only when `isProgramFile` accepts the file. The two page-path functions first strip
 * trailing separators, then split the folder at its last remaining separator.
 */
#include "launcher/program_commands.h"

#include <algorithm>

#include "platform/file_system.h"
#include "platform/suite_version.h"

namespace obleg::launcher {

namespace {

// The file name of one of the suite's programs on this system.
#ifdef _WIN32
std::string programFile(const std::string& name) { return name + ".exe"; }
#else
std::string programFile(const std::string& name) { return name; }
#endif

}  // namespace

// The suite version is the updater's only argument.
Command updaterCommand(const std::filesystem::path& programFolder) {
  return {programFolder / programFile("aktualizator"), {platform::kSuiteVersion}};
}

std::optional<Command> updaterBeside(const std::filesystem::path& programFolder) {
  Command command = updaterCommand(programFolder);
  // The tests show that a file that is not executable, or a folder with that name, gives nullopt.
  if (!platform::isProgramFile(command.program)) return std::nullopt;
  return command;
}

Command analyzerCommand(const std::filesystem::path& programFolder,
                        const std::string& targetFolder, bool recordInChronicle) {
  // The fixed flags come first and the folder always comes last, with "bk" between them when the
  // run is kept out of the chronicle: "t1 nc o1 o2 o3 bk /srv/temp/".
  Command command{programFolder / programFile("oblegstat"), {"t1", "nc", "o1", "o2", "o3"}};
  if (!recordInChronicle) command.args.push_back("bk");
  command.args.push_back(targetFolder);
  return command;
}

Command playerCommand(const std::filesystem::path& programFolder, const std::string& targetFolder,
                      int page) {
  // `targetFolder` is joined as it stands, so it must end with a separator: "/srv/temp/" and page
  // 17 give "/srv/temp/graficzne_temp/17.zrd".
  return {programFolder / programFile("oblegplay"),
          {targetFolder + "graficzne_temp" + platform::kPathSeparator + std::to_string(page) +
           ".zrd"}};
}

Command pageOpenerCommand(const std::filesystem::path& opener, const std::string& page) {
  return {opener, {page}};
}

std::string summaryPagePath(const std::string& targetFolder) {
  std::string folder = targetFolder;
  while (!folder.empty() && platform::isPathSeparator(folder.back())) folder.pop_back();
  // Trailing separators are stripped first, so the separator found is the one before the folder's
  // own name; with none, `last.base()` is `begin()` and the whole string becomes the name.
  const auto last = std::find_if(folder.rbegin(), folder.rend(), platform::isPathSeparator);
  const std::string name(last.base(), folder.end());
  // "/srv/wojna" and "/srv/wojna/" both give "/srv/wojna/raport_wojna.html".
  return folder + platform::kPathSeparator + "raport_" + name + ".html";
}

std::string chroniclePagePath(const std::string& targetFolder) {
  std::string folder = targetFolder;
  while (!folder.empty() && platform::isPathSeparator(folder.back())) folder.pop_back();
  const auto last = std::find_if(folder.rbegin(), folder.rend(), platform::isPathSeparator);
  // No separator is left, as in "wojna", so there is no parent folder to name.
  if (last == folder.rend()) return "";
  // `last.base()` points just past the separator, so the parent keeps it: "/srv/raporty/wojna 2//"
  // trims to "/srv/raporty/wojna 2" and gives "/srv/raporty/kronika.html".
  return std::string(folder.begin(), last.base()) + "kronika.html";
}

}  // namespace obleg::launcher
