// Starting another program of the suite: the program path and its arguments
// go to the operating system as separate arguments (no shell), so a folder
// name with quotes, spaces or "$(...)" cannot change what runs. Standard input
// is empty; standard output and error can be captured through a pipe that the
// caller reads without blocking (a window keeps redrawing meanwhile).
// On Windows the arguments are quoted into one command line that the child
// splits back into the same arguments, and a console program started from a
// window program gets no console window of its own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace obleg::platform {

struct ChildOptions {
  bool captureOutput = false;  // standard output and error into one pipe
  std::filesystem::path workingFolder;  // empty: the caller's
};

// The exit code a child ended by `ChildProcess::terminate` reports, the same
// on every system (on Linux: 128 + SIGTERM).
inline constexpr int kTerminatedExitCode = 128 + 15;

class ChildProcess {
 public:
  // Starts `program` with `args` (UTF-8, not including the program itself);
  // nullopt when it could not be started (missing, not executable; on
  // Windows also a working folder past the system's current-folder limit of
  // 258 characters, which has no long form).
  static std::optional<ChildProcess> start(const std::filesystem::path& program,
                                           const std::vector<std::string>& args,
                                           const ChildOptions& options = {});

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Closes the pipe; a child still running goes on by itself.
  ~ChildProcess();

#ifndef _WIN32
  // The pipe's read end, for an event loop to watch (-1 without capture).
  int outputHandle() const { return output_; }
#endif
  // True while the captured output may still bring text: false without
  // capture, and once the child's end of the pipe is closed and read empty.
  bool outputOpen() const;
  // The operating system's id of the child, for a helper that waits for it.
  int processId() const { return pid_; }
  // What the child wrote since the last call, without waiting. At the end of
  // its output the pipe is closed and `outputOpen()` becomes false.
  std::string readAvailableOutput();
  // The exit code once the child has ended (128 + signal when killed by one),
  // nullopt while it runs. Never waits.
  std::optional<int> exitCodeIfEnded();
  // Waits for the end and returns the exit code.
  int waitForExit();
  // Asks the child to end now (SIGTERM on Linux, TerminateProcess on
  // Windows); `waitForExit` then returns kTerminatedExitCode unless the child
  // had ended by itself already. False when the child had already been
  // collected or could not be reached.
  bool terminate();

 private:
  void closeOutput();

  int pid_ = -1;
#ifdef _WIN32
  ChildProcess(int pid, void* process, void* output)
      : pid_(pid), process_(process), output_(output) {}
  void* process_ = nullptr;  // the process handle, for its end and exit code
  void* output_ = nullptr;   // the pipe's read end; nullptr without capture
#else
  ChildProcess(int pid, int output) : pid_(pid), output_(output) {}
  int output_ = -1;
#endif
  std::optional<int> exitCode_;
};

// Starts a program that runs on by itself; true when it started. Its end is
// collected by the system, so it leaves nothing behind in the caller. On
// Windows it gets no console window and no handle of the caller.
bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& args);

}  // namespace obleg::platform
