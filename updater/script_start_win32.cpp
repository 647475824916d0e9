#include <windows.h>

#include <cwchar>

#include "platform/file_system.h"
#include "platform/process/child_process.h"
#include "updater/script_start.h"

namespace obleg::updater {

namespace {

// The command interpreter of the system folder: a "cmd.exe" planted in the
// current or the program folder is never the one that runs.
std::filesystem::path systemProgram(const std::filesystem::path& name) {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return name;
  return std::filesystem::path(std::wstring(folder, length)) / name;
}

}  // namespace

bool startScriptAfterExit(const ScriptStart& start) {
  // Not shared, not inherited, and deleted when this process ends however it
  // ends: while it can be neither opened nor renamed, the updater runs.
  const HANDLE lock =
      CreateFileW(platform::systemPath(start.runningLock).c_str(), GENERIC_WRITE, 0, nullptr,
                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (lock == INVALID_HANDLE_VALUE) return false;
  platform::ChildOptions options;
  options.workingFolder = start.workingFolder;
  const std::filesystem::path program =
      start.program.has_parent_path() ? start.program : systemProgram(start.program);
  if (!platform::ChildProcess::start(program, start.args, options)) {
    CloseHandle(lock);
    return false;
  }
  return true;  // the handle stays open until the process ends
}

}  // namespace obleg::updater
