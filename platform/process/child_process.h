// Starting another program of the suite: the program path and its arguments
// go to the operating system as separate arguments (no shell), so a folder
// name with quotes, spaces or "$(...)" cannot change what runs. Standard input
// is empty; standard output and error can be captured through a pipe that the
// caller reads without blocking (a window keeps redrawing meanwhile).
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

class ChildProcess {
 public:
  // Starts `program` with `args` (not including the program itself); nullopt
  // when it could not be started (missing, not executable).
  static std::optional<ChildProcess> start(const std::filesystem::path& program,
                                           const std::vector<std::string>& args,
                                           const ChildOptions& options = {});

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Closes the pipe; a child still running goes on by itself.
  ~ChildProcess();

  // The pipe's read end, for an event loop to watch (-1 without capture).
  int outputHandle() const { return output_; }
  // The operating system's id of the child, for a helper that waits for it.
  int processId() const { return pid_; }
  // What the child wrote since the last call, without waiting. At the end of
  // its output the pipe is closed and `outputHandle()` becomes -1.
  std::string readAvailableOutput();
  // The exit code once the child has ended (128 + signal when killed by one),
  // nullopt while it runs. Never waits.
  std::optional<int> exitCodeIfEnded();
  // Waits for the end and returns the exit code.
  int waitForExit();

 private:
  ChildProcess(int pid, int output) : pid_(pid), output_(output) {}
  void closeOutput();

  int pid_ = -1;
  int output_ = -1;
  std::optional<int> exitCode_;
};

// Starts a program that runs on by itself; true when it started. Its end is
// collected by the system, so it leaves nothing behind in the caller.
bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& args);

}  // namespace obleg::platform
