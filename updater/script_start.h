// Starting the install script the way a release layout asks for: awaited
// (the window redrawn meanwhile), or left to run after the updater has ended.
#pragma once

#include <optional>

#include "updater/updater.h"

namespace obleg::updater {

// A ScriptRunner: the awaited script's exit code, 0 once a script that
// outlives the updater has started, nullopt when it could not be started.
std::optional<int> runInstallScript(const ScriptStart& start);

// Holds `start.runningLock` open, unshared, for the rest of this process's
// life, then starts the script without waiting. The command interpreter
// ("cmd.exe") is taken from the system folder, never from the current one.
// False when the lock cannot be held or the script cannot be started.
bool startScriptAfterExit(const ScriptStart& start);

}  // namespace obleg::updater
