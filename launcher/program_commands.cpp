#include "launcher/program_commands.h"

#include "platform/suite_version.h"

namespace obleg::launcher {

Command updaterCommand(const std::filesystem::path& programFolder) {
  return {programFolder / "aktualizator", {platform::kSuiteVersion}};
}

std::optional<Command> updaterBeside(const std::filesystem::path& programFolder) {
  namespace fs = std::filesystem;
  Command command = updaterCommand(programFolder);
  std::error_code error;
  const fs::file_status status = fs::status(command.program, error);
  constexpr fs::perms kAnyExec = fs::perms::owner_exec | fs::perms::group_exec |
                                 fs::perms::others_exec;
  if (error || !fs::is_regular_file(status) || (status.permissions() & kAnyExec) == fs::perms::none) {
    return std::nullopt;
  }
  return command;
}

Command analyzerCommand(const std::filesystem::path& programFolder,
                        const std::string& targetFolder) {
  return {programFolder / "oblegstat", {"t1", "nc", "o1", "o2", "o3", targetFolder}};
}

Command playerCommand(const std::filesystem::path& programFolder, const std::string& targetFolder,
                      int page) {
  return {programFolder / "oblegplay",
          {targetFolder + "graficzne_temp/" + std::to_string(page) + ".zrd"}};
}

Command pageOpenerCommand(const std::filesystem::path& opener, const std::string& page) {
  return {opener, {page}};
}

std::string summaryPagePath(const std::string& targetFolder) {
  std::string folder = targetFolder;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  const std::string name = folder.substr(folder.find_last_of('/') + 1);
  return folder + "/raport_" + name + ".html";
}

}  // namespace obleg::launcher
