/*
 * Starts children with posix_spawn and no shell. Standard input comes from /dev/null, and with
 * capture both output and error go into one pipe whose read end the caller polls without blocking.
 * Exit codes come from waitpid and are cached in exitCode_, and once one is cached terminate sends
 * no signal to that pid. A child dropped while still running is collected by a detached thread.
 */
#include "platform/process/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace obleg::platform {

namespace {

// A normal exit gives its status, and a signal gives 128 plus its number. For example, SIGTERM
// (15) gives 143, which is kTerminatedExitCode. Any other status gives -1.
int exitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// posix_spawn with standard input from /dev/null and, when `outputWriteEnd`
// is not -1, standard output and error into it. Returns the pid or -1.
int spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
          const std::filesystem::path& workingFolder, int outputWriteEnd) {
  SpawnActions actions;
  // Descriptor 0 is opened on /dev/null in the child, so a child that reads input sees end of file
  // at once.
  posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
  if (outputWriteEnd >= 0) {
    posix_spawn_file_actions_adddup2(actions.get(), outputWriteEnd, 1);
    posix_spawn_file_actions_adddup2(actions.get(), outputWriteEnd, 2);
  }
  if (!workingFolder.empty()) {
    // The folder change happens in the child before the program runs, so the caller's current
    // folder stays as it was.
    posix_spawn_file_actions_addchdir_np(actions.get(), workingFolder.c_str());
  }
  const std::string path = program.string();
  std::vector<char*> argv;
  // argv[0] is the program path. The pointers refer to strings that live until posix_spawn returns
  // in this scope.
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, path.c_str(), actions.get(), nullptr, argv.data(), environ) != 0) {
    return -1;
  }
  return pid;
}

}  // namespace

std::optional<ChildProcess> ChildProcess::start(const std::filesystem::path& program,
                                                const std::vector<std::string>& args,
                                                const ChildOptions& options) {
  int pipeEnds[2] = {-1, -1};
  // O_CLOEXEC keeps both pipe ends out of the started program. dup2 makes descriptors 1 and 2
  // without that flag, so only they reach the child.
  if (options.captureOutput && pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
  const int pid = spawn(program, args, options.workingFolder, pipeEnds[1]);
  // The caller's copy of the write end is closed so that reads reach end of file once the child's
  // output ends.
  if (pipeEnds[1] >= 0) close(pipeEnds[1]);
  if (pid < 0) {
    if (pipeEnds[0] >= 0) close(pipeEnds[0]);
    return std::nullopt;
  }
  // The non-blocking read end lets readAvailableOutput return at once with whatever is waiting.
  if (pipeEnds[0] >= 0) fcntl(pipeEnds[0], F_SETFL, fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
  return ChildProcess(pid, pipeEnds[0]);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), output_(other.output_), exitCode_(other.exitCode_) {
  other.pid_ = -1;
  other.output_ = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    closeOutput();
    pid_ = other.pid_;
    output_ = other.output_;
    exitCode_ = other.exitCode_;
    other.pid_ = -1;
    other.output_ = -1;
  }
  return *this;
}

ChildProcess::~ChildProcess() {
  closeOutput();
  // A child that is still running is collected in the background once it ends.
  if (pid_ > 0 && !exitCodeIfEnded()) {
    std::thread([pid = pid_] { waitpid(pid, nullptr, 0); }).detach();
  }
}

bool ChildProcess::outputOpen() const { return output_ >= 0; }

void ChildProcess::closeOutput() {
  if (output_ >= 0) close(output_);
  output_ = -1;
}

std::string ChildProcess::readAvailableOutput() {
  std::string text;
  char buffer[4096];
  while (output_ >= 0) {
    const ssize_t got = read(output_, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<size_t>(got));
    } else if (got == 0) {
      closeOutput();
    } else if (errno == EINTR) {
      continue;
    } else {
      // EAGAIN means nothing has arrived yet, so the pipe stays open. Any other error closes it as
      // if the output had ended.
      if (errno != EAGAIN && errno != EWOULDBLOCK) closeOutput();
      break;
    }
  }
  return text;
}

std::optional<int> ChildProcess::exitCodeIfEnded() {
  if (exitCode_ || pid_ <= 0) return exitCode_;
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child runs, which leaves exitCode_ empty.
  if (waitpid(pid_, &status, WNOHANG) == pid_) exitCode_ = exitCodeOf(status);
  return exitCode_;
}

int ChildProcess::waitForExit() {
  if (exitCode_ || pid_ <= 0) return exitCode_.value_or(-1);
  int status = 0;
  // Only waits interrupted by a signal are retried. Any other failure returns -1 without caching a
  // code.
  while (waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  exitCode_ = exitCodeOf(status);
  return *exitCode_;
}

bool ChildProcess::terminate() {
  // A collected child's pid may already belong to another process.
  if (pid_ <= 0 || exitCode_) return false;
  return ::kill(pid_, SIGTERM) == 0;
}

bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& args) {
  // The returned ChildProcess is destroyed at once, and its destructor collects the child from a
  // background thread once it ends.
  return ChildProcess::start(program, args).has_value();
}

}  // namespace obleg::platform
