#include "platform/process/child_process.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/process/windows_command_line.h"
#include "platform/wide_text.h"

namespace obleg::platform {

namespace {

// Closes a handle when it goes out of scope (nullptr and INVALID_HANDLE_VALUE
// are no handles).
class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() { reset(); }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  HANDLE get() const { return handle_; }
  HANDLE* out() { return &handle_; }
  bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  HANDLE release() { return std::exchange(handle_, nullptr); }
  void reset() {
    if (valid()) CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

SECURITY_ATTRIBUTES inheritable() {
  SECURITY_ATTRIBUTES attributes{};
  attributes.nLength = sizeof attributes;
  attributes.bInheritHandle = TRUE;
  return attributes;
}

HANDLE openNullDevice(DWORD access) {
  SECURITY_ATTRIBUTES attributes = inheritable();
  return CreateFileW(L"NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes,
                     OPEN_EXISTING, 0, nullptr);
}

// An inheritable copy of the caller's standard output or error, or the null
// device when the caller has none (a window program).
HANDLE inheritableStandardHandle(DWORD which) {
  const HANDLE own = GetStdHandle(which);
  HANDLE copy = nullptr;
  if (own != nullptr && own != INVALID_HANDLE_VALUE &&
      DuplicateHandle(GetCurrentProcess(), own, GetCurrentProcess(), &copy, 0, TRUE,
                      DUPLICATE_SAME_ACCESS)) {
    return copy;
  }
  return openNullDevice(GENERIC_WRITE);
}

// The list of handles a child may inherit: only its own standard handles, so
// that the write end of one child's pipe never leaks into a child started at
// the same time (which would keep that pipe open after the first one ends).
class InheritedHandles {
 public:
  explicit InheritedHandles(std::vector<HANDLE> handles) : handles_(std::move(handles)) {
    std::sort(handles_.begin(), handles_.end());
    handles_.erase(std::unique(handles_.begin(), handles_.end()), handles_.end());
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_ = std::make_unique<char[]>(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.get());
    if (InitializeProcThreadAttributeList(list, 1, 0, &size)) {
      initialised_ = true;
      if (UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_.data(),
                                    handles_.size() * sizeof(HANDLE), nullptr, nullptr)) {
        list_ = list;
      }
    }
  }
  ~InheritedHandles() {
    if (initialised_) {
      DeleteProcThreadAttributeList(reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.get()));
    }
  }
  InheritedHandles(const InheritedHandles&) = delete;
  InheritedHandles& operator=(const InheritedHandles&) = delete;
  // nullptr when the system refused the list (the handles are then
  // inherited the old way, with every inheritable handle).
  LPPROC_THREAD_ATTRIBUTE_LIST list() const { return list_; }

 private:
  std::vector<HANDLE> handles_;
  std::unique_ptr<char[]> storage_;
  bool initialised_ = false;
  LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
};

struct Started {
  HANDLE process = nullptr;
  DWORD pid = 0;
};

// CreateProcessW with the program's own path (no search, no shell) and the
// arguments quoted as the child's CommandLineToArgvW reads them back.
// CREATE_NO_WINDOW: a console program started from a window program gets no
// console window flashing up; a window program ignores it.
bool createProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const std::filesystem::path& workingFolder, HANDLE input, HANDLE output,
                   HANDLE error, Started& started) {
  std::wstring commandLine =
      wideFromUtf8(windowsCommandLine(utf8FromWide(program.wstring()), args));
  const std::wstring applicationName = program.wstring();
  const std::wstring folder = workingFolder.wstring();
  // A current folder takes no long form: MAX_PATH with the backslash the
  // system appends and the final null. A longer one is refused here, before
  // the system half-starts anything.
  if (folder.size() > MAX_PATH - 2) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }

  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  DWORD flags = CREATE_NO_WINDOW;
  BOOL inherit = FALSE;
  std::unique_ptr<InheritedHandles> inherited;
  if (input != nullptr) {
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = input;
    startup.StartupInfo.hStdOutput = output;
    startup.StartupInfo.hStdError = error;
    inherit = TRUE;
    inherited = std::make_unique<InheritedHandles>(std::vector<HANDLE>{input, output, error});
    if (inherited->list() != nullptr) {
      startup.lpAttributeList = inherited->list();
      flags |= EXTENDED_STARTUPINFO_PRESENT;
    }
  }
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(applicationName.c_str(), commandLine.data(), nullptr, nullptr, inherit,
                      flags, nullptr, folder.empty() ? nullptr : folder.c_str(),
                      &startup.StartupInfo, &info)) {
    return false;
  }
  CloseHandle(info.hThread);
  started.process = info.hProcess;
  started.pid = info.dwProcessId;
  return true;
}

}  // namespace

std::optional<ChildProcess> ChildProcess::start(const std::filesystem::path& program,
                                                const std::vector<std::string>& args,
                                                const ChildOptions& options) {
  OwnedHandle input(openNullDevice(GENERIC_READ));
  if (!input.valid()) return std::nullopt;
  OwnedHandle readEnd;
  OwnedHandle output;
  OwnedHandle error;
  if (options.captureOutput) {
    SECURITY_ATTRIBUTES attributes = inheritable();
    if (!CreatePipe(readEnd.out(), output.out(), &attributes, 0)) return std::nullopt;
    // Only the child's end is inherited; the caller's stays its own.
    SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);
  } else {
    *output.out() = inheritableStandardHandle(STD_OUTPUT_HANDLE);
    *error.out() = inheritableStandardHandle(STD_ERROR_HANDLE);
    if (!output.valid() || !error.valid()) return std::nullopt;
  }
  const HANDLE errorHandle = options.captureOutput ? output.get() : error.get();
  Started started;
  if (!createProcess(program, args, options.workingFolder, input.get(), output.get(), errorHandle,
                     started)) {
    return std::nullopt;
  }
  // The child holds its own copies; with ours closed the pipe ends when the
  // child's output does.
  return ChildProcess(static_cast<int>(started.pid), started.process,
                      options.captureOutput ? readEnd.release() : nullptr);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), process_(other.process_), output_(other.output_),
      exitCode_(other.exitCode_) {
  other.pid_ = -1;
  other.process_ = nullptr;
  other.output_ = nullptr;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    closeOutput();
    if (process_ != nullptr) CloseHandle(process_);
    pid_ = std::exchange(other.pid_, -1);
    process_ = std::exchange(other.process_, nullptr);
    output_ = std::exchange(other.output_, nullptr);
    exitCode_ = other.exitCode_;
  }
  return *this;
}

ChildProcess::~ChildProcess() {
  closeOutput();
  // The child runs on by itself; the system keeps nothing of it for us.
  if (process_ != nullptr) CloseHandle(process_);
}

bool ChildProcess::outputOpen() const { return output_ != nullptr; }

void ChildProcess::closeOutput() {
  if (output_ != nullptr) CloseHandle(output_);
  output_ = nullptr;
}

std::string ChildProcess::readAvailableOutput() {
  std::string text;
  char buffer[4096];
  while (output_ != nullptr) {
    // Only what is already in the pipe is read, so the caller never waits.
    DWORD available = 0;
    if (!PeekNamedPipe(output_, nullptr, 0, nullptr, &available, nullptr)) {
      closeOutput();  // the child's end is closed and everything read
      break;
    }
    if (available == 0) break;
    DWORD got = 0;
    const DWORD wanted = std::min<DWORD>(available, sizeof buffer);
    if (!ReadFile(output_, buffer, wanted, &got, nullptr)) {
      closeOutput();
      break;
    }
    text.append(buffer, got);
  }
  return text;
}

std::optional<int> ChildProcess::exitCodeIfEnded() {
  if (exitCode_ || process_ == nullptr) return exitCode_;
  DWORD code = 0;
  if (WaitForSingleObject(process_, 0) == WAIT_OBJECT_0 && GetExitCodeProcess(process_, &code)) {
    exitCode_ = static_cast<int>(code);
  }
  return exitCode_;
}

int ChildProcess::waitForExit() {
  if (exitCode_ || process_ == nullptr) return exitCode_.value_or(-1);
  DWORD code = 0;
  if (WaitForSingleObject(process_, INFINITE) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process_, &code)) {
    return -1;
  }
  exitCode_ = static_cast<int>(code);
  return *exitCode_;
}

bool ChildProcess::terminate() {
  if (process_ == nullptr || exitCode_) return false;
  return TerminateProcess(process_, kTerminatedExitCode) != 0;
}

bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& args) {
  // No handle of ours is inherited: the child keeps no pipe or file of the
  // caller open, and a console program gets a hidden console of its own.
  Started started;
  if (!createProcess(program, args, {}, nullptr, nullptr, nullptr, started)) return false;
  CloseHandle(started.process);
  return true;
}

}  // namespace obleg::platform
