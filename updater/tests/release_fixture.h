// What the updater's tests build on: signing keys made by `minisign -G`,
// stand-in programs, releases laid out by scripts/publish-update, and a
// loopback HTTP server that serves a release folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/http_test_server.h"
#include "support/program_run.h"

namespace obleg::updater {

inline const std::filesystem::path kReleaseFolder = "zr/raportownik/aktual";

struct SigningKey {
  std::filesystem::path secretKeyFile;
  std::filesystem::path publicKeyFile;
  std::string publicKeyLine;  // the base64 line, as the settings hold it
};

// A new key pair without a password in `folder`.
SigningKey makeSigningKey(const std::filesystem::path& folder);

// The four programs as small shell scripts that print "<name> <version>",
// and beside them the four ".exe" programs as small files naming themselves;
// each carries the version mark of the suite's programs.
void writeStandInPrograms(const std::filesystem::path& folder, std::string_view version);
std::string standInProgram(std::string_view name, std::string_view version);
std::string standInWindowsProgram(std::string_view exeName, std::string_view version);

// Runs scripts/publish-update with the stand-ins of `programsFolder`, for both
// systems or (`withWindows` false) for Linux only.
ProgramResult publishRelease(std::string_view version, const std::filesystem::path& changes,
                             const std::filesystem::path& secretKey,
                             const std::filesystem::path& outFolder,
                             const std::filesystem::path& programsFolder,
                             const std::filesystem::path& scratch, const std::string& input = "",
                             bool withWindows = true);

// Signs a file with `minisign -S` and the given trusted comment.
bool signFile(const SigningKey& key, const std::filesystem::path& file, std::string_view comment);

// Serves every file below `folder` at "/" + its relative path, replacing
// earlier answers for the same paths.
void serveFolder(TestHttpServer& server, const std::filesystem::path& folder);

bool hasTool(const std::string& name);

}  // namespace obleg::updater
