#include "updater/tests/release_fixture.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "support/temp_folder.h"

namespace obleg::updater {

namespace fs = std::filesystem;

namespace {

bool shell(const std::string& command) {
  // Only an exit status of zero counts as success, so a shell that cannot start also reads as
  // failure.
  return std::system(("sh -c " + shellQuoted(command)).c_str()) == 0;
}

}  // namespace

// `command -v` exits with zero only when the name resolves, and its output is discarded.
bool hasTool(const std::string& name) { return shell("command -v " + name + " > /dev/null 2>&1"); }

SigningKey makeSigningKey(const fs::path& folder) {
  fs::create_directories(folder);
  SigningKey key{folder / "release.key", folder / "release.pub", ""};
  // -W makes the key without a password and -f overwrites keys already in the folder.
  if (!shell("minisign -G -W -f -p " + shellQuoted(key.publicKeyFile.string()) + " -s " +
             shellQuoted(key.secretKeyFile.string()) + " > /dev/null 2>&1")) {
    throw std::runtime_error("minisign -G failed");
  }
  std::ifstream in(key.publicKeyFile);
  std::string comment;
  // The first line of the public key file is its comment line. The second line holds the key
  // itself.
  std::getline(in, comment);
  std::getline(in, key.publicKeyLine);
  return key;
}

namespace {

// The version mark every program of the suite carries, NUL included.
std::string versionMark(std::string_view version) {
  return "@(#)oblegstat-suite " + std::string(version) + std::string(1, '\0');
}

}  // namespace

std::string standInProgram(std::string_view name, std::string_view version) {
  // The shell ends at "exit" before it reads the mark's line.
  return "#!/bin/sh\necho '" + std::string(name) + " " + std::string(version) + "'\nexit 0\n" +
         versionMark(version) + "\n";
}

std::string standInWindowsProgram(std::string_view name, std::string_view version) {
  return "MZ " + std::string(name) + " " + std::string(version) + "\r\n" + versionMark(version);
}

void writeStandInPrograms(const fs::path& folder, std::string_view version) {
  fs::create_directories(folder);
  for (const char* name : {"oblegplay", "oblegstat", "aktualizator", "raportownik"}) {
    const fs::path file = folder / name;
    std::ofstream(file, std::ios::binary) << standInProgram(name, version);
    fs::permissions(file, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    const std::string exe = std::string(name) + ".exe";
    std::ofstream(folder / exe, std::ios::binary) << standInWindowsProgram(exe, version);
  }
}

ProgramResult publishRelease(std::string_view version, const fs::path& changes,
                             const fs::path& secretKey, const fs::path& outFolder,
                             const fs::path& programsFolder, const fs::path& scratch,
                             const std::string& input, bool withWindows) {
  const fs::path script = fs::path(OBLEG_SOURCE_DIR) / "scripts/publish-update";
  std::vector<std::string> args{"--programs", programsFolder.string()};
  if (withWindows) {
    args.insert(args.end(), {"--windows-programs", programsFolder.string()});
  } else {
    args.push_back("--no-windows");
  }
  args.insert(args.end(),
              {std::string(version), changes.string(), secretKey.string(), outFolder.string()});
  return runProgram(script, args, scratch, scratch, input);
}

bool signFile(const SigningKey& key, const fs::path& file, std::string_view comment) {
  return shell("minisign -S -s " + shellQuoted(key.secretKeyFile.string()) + " -m " +
               shellQuoted(file.string()) + " -x " + shellQuoted(file.string() + ".minisig") +
               " -t " + shellQuoted(std::string(comment)) + " < /dev/null > /dev/null 2>&1");
}

void serveFolder(TestHttpServer& server, const fs::path& folder) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    // For example, folder/zr/a/x is served at "/zr/a/x", with forward slashes on any system.
    const std::string path = "/" + fs::relative(entry.path(), folder).generic_string();
    server.answer(path, {200, TempFolder::read(entry.path()), "", std::chrono::milliseconds(0)});
  }
}

}  // namespace obleg::updater
