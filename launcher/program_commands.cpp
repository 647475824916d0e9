#include "launcher/program_commands.h"

#include "platform/suite_version.h"

namespace obleg {

Command updaterCommand(const std::filesystem::path& programFolder) {
  return {programFolder / "aktualizator", {kSuiteVersion}};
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

}  // namespace obleg
