// An X server of its own for a window test, on a display number it picks
// itself (so tests can run side by side), stopped with the test; programs
// still connected to it end with it. Driven through xdotool.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "support/program_run.h"
#include "support/temp_folder.h"

namespace obleg {

// Runs a shell command line; true when it exited with 0.
inline bool runShell(const std::string& command) {
  return std::system(("sh -c " + shellQuoted(command)).c_str()) == 0;
}

// The file's text once it ends in a line end (without it), polled until
// `limit` has passed: how a test waits for what a background program writes.
inline std::optional<std::string> awaitFileLine(const std::filesystem::path& file,
                                                std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string text = TempFolder::read(file);
    if (!text.empty() && text.back() == '\n') return text.substr(0, text.size() - 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::filesystem::path& scratch) : scratch_(scratch) {
    // The time limit ends a server that a crashed test left behind.
    runShell("timeout 300 Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> " +
          shellQuoted((scratch / "display").string()) + " > " +
          shellQuoted((scratch / "xvfb.log").string()) + " 2>&1 & echo $! > " +
          shellQuoted((scratch / "xvfb.pid").string()));
    if (std::optional<std::string> number =
            awaitFileLine(scratch / "display", std::chrono::seconds(15))) {
      name_ = ":" + *number;
    }
  }
  ~VirtualDisplay() {
    const std::string pid = TempFolder::read(scratch_ / "xvfb.pid");
    if (pid.size() > 1 && pid.find_first_not_of("0123456789\n") == std::string::npos) {
      runShell("kill " + pid.substr(0, pid.size() - 1) + " 2> /dev/null");
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // Empty when the server did not start.
  const std::string& name() const { return name_; }

  // Runs an X client's command line on this display; its standard output, or
  // nullopt when it failed or took longer than half a minute (a window that
  // never appears).
  std::optional<std::string> run(const std::string& commandLine) const {
    const std::filesystem::path out = scratch_ / "client.out";
    if (!runShell("DISPLAY=" + name_ + " timeout 30 " + commandLine + " > " +
               shellQuoted(out.string()) + " 2> /dev/null")) {
      return std::nullopt;
    }
    return TempFolder::read(out);
  }

  std::optional<std::string> xdotool(const std::string& arguments) const {
    return run("xdotool " + arguments);
  }

  // The whole screen as a PNG file (ImageMagick's import).
  bool screenshot(const std::filesystem::path& png) const {
    return run("import -window root " + shellQuoted(png.string())).has_value();
  }

 private:
  std::filesystem::path scratch_;
  std::string name_;
};

}  // namespace obleg
