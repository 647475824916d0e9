/*
 * Runs the install script as its ScriptStart asks: handed to startScriptAfterExit, or run as a
 * child whose output is relayed to standard error while the window keeps answering.
 */
#include "updater/script_start.h"

#include <iostream>

#include "platform/process/child_process.h"
#include "updater/update_window.h"

namespace obleg::updater {

std::optional<int> runInstallScript(const ScriptStart& start) {
  if (!start.awaited) {
    if (!startScriptAfterExit(start)) return std::nullopt;
    // Here 0 means only that the script started; its outcome is not known in this run.
    return 0;
  }
  platform::ChildOptions options;
  options.captureOutput = true;
  options.workingFolder = start.workingFolder;
  std::optional<platform::ChildProcess> child =
      platform::ChildProcess::start(start.program, start.args, options);
  if (!child) return std::nullopt;
  for (;;) {
    const std::string output = child->readAvailableOutput();
    if (!output.empty()) std::cerr << output;
    if (const std::optional<int> code = child->exitCodeIfEnded()) {
      // Output written between the last read and the exit is read once more so that none is lost.
      std::cerr << child->readAvailableOutput();
      return code;
    }
    // A short wait for window events between polls keeps the window redrawn while the script runs.
    waitForWindowEvents(0.05);
  }
}

}  // namespace obleg::updater
