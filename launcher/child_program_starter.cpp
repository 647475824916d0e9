/*
 * Runs a program while polling it and passes its captured output to the caller's sink between idle
 * steps; a stop check can end it early. Detached starts and document opening pass straight to the
 * platform layer.
 */
#include "launcher/child_program_starter.h"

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
  // A program that cannot be started gives no exit code instead of an error, as for a missing
  // file.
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
    // The stop check runs only after an idle step. A program that ends first returns its own code;
    // otherwise waitForExit gives the code of the terminated program.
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

}  // namespace obleg::launcher
