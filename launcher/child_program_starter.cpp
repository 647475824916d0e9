#include "launcher/child_program_starter.h"

#include <filesystem>
#include <system_error>

#include "platform/file_system.h"
#include "platform/process/child_process.h"
#include "platform/process/open_document.h"

namespace obleg::launcher {

std::optional<int> ChildProgramStarter::runAndWait(const Command& command,
                                                   const OutputSink& output) {
  platform::ChildOptions options;
  options.captureOutput = true;
  std::optional<platform::ChildProcess> child =
      platform::ChildProcess::start(command.program, command.args, options);
  if (!child) return std::nullopt;
  for (;;) {
    const std::string text = child->readAvailableOutput();
    if (!text.empty()) output(text);
    if (const std::optional<int> code = child->exitCodeIfEnded()) {
      // Whatever it wrote before its end is in the pipe by now.
      const std::string rest = child->readAvailableOutput();
      if (!rest.empty()) output(rest);
      return code;
    }
    idle_();
    if (stop_ && stop_()) {
      child->terminate();
      return child->waitForExit();
    }
  }
}

bool ChildProgramStarter::startDetached(const Command& command) {
  return obleg::platform::startDetached(command.program, command.args);
}

bool ChildProgramStarter::openDocument(const std::string& document) {
  return platform::openDocument(platform::pathFromUtf8(document));
}

std::filesystem::path findOnSearchPath(const std::string& name, const std::string& searchPath) {
  using std::filesystem::perms;
  constexpr perms kAnyExec = perms::owner_exec | perms::group_exec | perms::others_exec;
  size_t start = 0;
  while (start <= searchPath.size()) {
    size_t end = searchPath.find(':', start);
    if (end == std::string::npos) end = searchPath.size();
    const std::string folder = searchPath.substr(start, end - start);
    // An empty entry would mean the working folder: never taken, as a file
    // lying there must not become the browser opener.
    if (!folder.empty() && folder.front() == '/') {
      const std::filesystem::path candidate = std::filesystem::path(folder) / name;
      std::error_code error;
      const auto permissions = std::filesystem::status(candidate, error).permissions();
      if (!error && std::filesystem::is_regular_file(candidate, error) &&
          (permissions & kAnyExec) != std::filesystem::perms::none) {
        return candidate;
      }
    }
    start = end + 1;
  }
  return {};
}

}  // namespace obleg::launcher
