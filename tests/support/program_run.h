// Runs one of the suite's programs as a user would, through the shell, and
// collects what it printed and its exit code.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace obleg {

struct ProgramResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error
};

inline std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Starts `program` in `workingFolder` with `args` and `input` on standard
// input; `scratch` receives the captured streams. The program talks to the
// console only: it sees no display (so no window can open and wait for a user)
// unless `environment` ("NAME=value" entries added for it) names one.
inline ProgramResult runProgram(const std::filesystem::path& program,
                                const std::vector<std::string>& args,
                                const std::filesystem::path& workingFolder,
                                const std::filesystem::path& scratch,
                                const std::string& input = "",
                                const std::vector<std::string>& environment = {}) {
  const auto inFile = scratch / "stdin.txt";
  const auto outFile = scratch / "stdout.txt";
  const auto codeFile = scratch / "exit_code.txt";
  std::ofstream(inFile, std::ios::binary) << input;
  std::string command = "cd " + shellQuoted(workingFolder.string()) +
                        " && env -u DISPLAY -u WAYLAND_DISPLAY";
  for (const std::string& setting : environment) command += " " + shellQuoted(setting);
  command += " " + shellQuoted(program.string());
  for (const std::string& arg : args) command += " " + shellQuoted(arg);
  command += " < " + shellQuoted(inFile.string()) + " > " + shellQuoted(outFile.string()) +
             " 2>&1; echo $? > " + shellQuoted(codeFile.string());
  const int ignored = std::system(("sh -c " + shellQuoted(command)).c_str());
  (void)ignored;
  ProgramResult result;
  std::ifstream code(codeFile);
  code >> result.exitCode;
  std::ifstream out(outFile, std::ios::binary);
  result.output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
  return result;
}

}  // namespace obleg
