#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/process/child_process.h"
#include "updater/script_start.h"

namespace obleg::updater {

bool startScriptAfterExit(const ScriptStart& start) {
  // An exclusive lock, released by the system when this process ends however
  // it ends; the descriptor is closed to the script and never closed here.
  const int lock = ::open(start.runningLock.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (lock < 0) return false;
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    ::close(lock);
    return false;
  }
  platform::ChildOptions options;
  options.workingFolder = start.workingFolder;
  return platform::ChildProcess::start(start.program, start.args, options).has_value();
}

}  // namespace obleg::updater
