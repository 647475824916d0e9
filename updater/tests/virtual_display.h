// An X server of its own for a window test, on a display number it picks
// itself, stopped with the test; programs still connected end with it.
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

inline bool runShell(const std::string& command) {
  return std::system(("sh -c " + shellQuoted(command)).c_str()) == 0;
}

// The file's text once it ends in a line end, polled until `limit` has passed.
inline std::optional<std::string> awaitLine(const std::filesystem::path& file,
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
    runShell("Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> " +
             shellQuoted((scratch / "display").string()) + " > " +
             shellQuoted((scratch / "xvfb.log").string()) + " 2>&1 & echo $! > " +
             shellQuoted((scratch / "xvfb.pid").string()));
    if (std::optional<std::string> number =
            awaitLine(scratch / "display", std::chrono::seconds(15))) {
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

  // Runs xdotool on this display; its output, or nullopt when it failed or
  // took longer than half a minute (a window that never appears).
  std::optional<std::string> xdotool(const std::string& arguments) const {
    const std::filesystem::path out = scratch_ / "xdotool.out";
    if (!runShell("DISPLAY=" + name_ + " timeout 30 xdotool " + arguments + " > " +
                  shellQuoted(out.string()) + " 2>&1")) {
      return std::nullopt;
    }
    return TempFolder::read(out);
  }

  // The whole screen as a PNG file (ImageMagick's import).
  bool screenshot(const std::filesystem::path& png) const {
    return runShell("import -display " + name_ + " -window root " + shellQuoted(png.string()) +
                    " > /dev/null 2>&1");
  }

 private:
  std::filesystem::path scratch_;
  std::string name_;
};

}  // namespace obleg
