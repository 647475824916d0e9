// One input of the updater's texts fuzz target: the settings file, the
// version note and the change list, the latter two served by a stand-in
// server and signed with the test key of tests/fixtures/minisign, so that the
// reading past the signature is reached. Input: a flag byte, then
// "\n%%%\n"-separated parts: the settings text, the version note, the change
// list, the version the signatures name, and the installed version.
// Checked:
// - a version is read only from a note signed for the version it states;
// - the change list is shown only when signed for that release, line for line;
// - the install starts the script only when every release file is signed for
//   the release (the flag's bits 1-5 spoil one signature each), and starts
//   nothing else: on Linux /bin/sh awaited, on Windows (the flag's bit 0)
//   cmd.exe with the updater's process id, left to install after the end;
//   and only when the programs carry that release's version mark.
// Shared by the fuzz target and the unit tests that replay its inputs.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tests/support/minisign_test_key.h"
#include "tests/support/process_scratch.h"
#include "updater/minisign_format.h"
#include "updater/settings.h"
#include "updater/updater.h"
#include "updater/version_number.h"

namespace obleg::update_texts {

namespace fs = std::filesystem;
using namespace ::obleg::updater;

inline std::vector<std::string> partsOf(std::string_view text, size_t count) {
  constexpr std::string_view kSeparator = "\n%%%\n";
  std::vector<std::string> parts;
  while (parts.size() + 1 < count) {
    const size_t end = text.find(kSeparator);
    if (end == std::string_view::npos) break;
    parts.emplace_back(text.substr(0, end));
    text.remove_prefix(end + kSeparator.size());
  }
  parts.emplace_back(text);
  parts.resize(count);
  return parts;
}

// Serves fixed texts by server path; anything else is a failed download.
class StandInServer : public platform::Downloader {
 public:
  std::map<std::string, std::string> files;  // server path -> bytes

  platform::DownloadResult download(const std::string& url, const fs::path& target) override {
    platform::DownloadResult result;
    for (const auto& [path, bytes] : files) {
      if (url.size() < path.size() || url.compare(url.size() - path.size(), path.size(), path))
        continue;
      std::ofstream out(target, std::ios::binary);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (out.flush()) result.status = platform::DownloadStatus::ok;
      return result;
    }
    return result;
  }
};

struct Stage {
  test_key::TestKey key;
  ProcessScratch scratch{"update_texts"};
  const fs::path& folder = scratch.path();
};

inline std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

inline void serve(StandInServer& server, const Stage& stage, const ReleaseFile& file,
                  const std::string& bytes, const std::string& version, bool spoiled) {
  std::string comment = "version:" + version + " file:" + std::string(serverName(file));
  if (spoiled) comment += "x";
  server.files[std::string(file.serverPath)] = bytes;
  server.files[std::string(file.serverPath) + kSignatureSuffix] =
      stage.key.signatureText(bytes, comment);
}

// Empty when the input kept every property; else what went wrong.
inline std::string checkInput(const Stage& stage, std::string_view input) {
  if (input.empty()) return {};
  const auto flags = static_cast<uint8_t>(input[0]);
  const std::vector<std::string> parts = partsOf(input.substr(1), 5);
  const std::string& iniText = parts[0];
  const std::string& note = parts[1];
  const std::string& changeList = parts[2];
  const std::string& signedVersion = parts[3];

  // The settings file, with and without the environment's values over it.
  UpdaterSettings settings = parseSettings(iniText);
  if (settings.server.find('\n') != std::string::npos) return "a setting runs over lines";
  parsePublicKey(settings.publicKey);
  settings = withOverrides(settings, (flags & 0x40) != 0 ? std::optional(note) : std::nullopt,
                           std::nullopt);
  const std::string url = serverUrl(settings.server, "/x");
  if (url.size() < 2 || url.compare(url.size() - 2, 2, "/x") != 0) return "server URL " + url;

  const float installed = currentVersion(parts[4]);
  if (installed == 0.0f || installed != installed) return "installed version 0 or NaN";

  std::error_code error;
  fs::remove_all(stage.folder, error);
  fs::create_directories(stage.folder / kWorkFolder, error);
  StandInServer server;
  serve(server, stage, kVersionNote, note, signedVersion, false);
  serve(server, stage, kChangeList, changeList, signedVersion, (flags & 0x80) != 0);
  const bool windows = (flags & 0x01) != 0;
  const ReleaseLayout& layout = windows ? kWindowsRelease : kLinuxRelease;
  const auto& updateFiles = layout.updateFiles;
  // Each program carries the version mark of the version its signature names.
  const std::string program =
      "#!/bin/sh\n@(#)oblegstat-suite " + signedVersion + std::string(1, '\0');
  for (size_t i = 0; i < updateFiles.size(); ++i) {
    serve(server, stage, updateFiles[i], updateFiles[i].isProgram ? program : "#!/bin/sh\n",
          signedVersion, (flags >> (i + 1) & 1) != 0);
  }
  const bool allSigned = (flags & 0x3E) == 0;
  // A mark is a version proper only when made of digits and dots, a digit first.
  const bool markedVersion =
      !signedVersion.empty() && signedVersion[0] >= '0' && signedVersion[0] <= '9' &&
      signedVersion.find_first_not_of("0123456789.") == std::string::npos;

  UpdaterSetup setup;
  setup.baseFolder = stage.folder;
  setup.server = "http://127.0.0.1:9";
  setup.key.keyId = stage.key.keyId;
  setup.key.key = stage.key.publicKey;
  setup.layout = &layout;
  setup.processId = 4321;
  std::vector<std::vector<std::string>> started;
  Updater updater(setup, server, [&started, &stage, &layout, windows](const ScriptStart& start) {
    // The awaited script's work: the programs copied from the work folder.
    if (!windows) {
      for (const ReleaseFile& file : layout.updateFiles) {
        if (!file.isProgram) continue;
        std::error_code ignored;
        fs::copy_file(stage.folder / file.storedAs,
                      stage.folder / fs::path(file.storedAs).filename(),
                      fs::copy_options::overwrite_existing, ignored);
      }
    }
    std::vector<std::string> command{start.program.string()};
    command.insert(command.end(), start.args.begin(), start.args.end());
    // Awaited on Linux; on Windows left running with the lock to wait for.
    if (start.awaited == windows || start.runningLock.empty() != !windows) command.clear();
    started.push_back(command);
    return std::optional<int>(0);
  });

  const VersionCheck check = updater.check(installed);
  // The note's first line, blanks skipped, must begin with the signed version.
  const std::string_view first = firstLine(note);
  const size_t start = first.find_first_not_of(" \t");
  // (A note without a number, signed for the empty version, reads as version 0.)
  const bool noteStatesSigned = start == std::string_view::npos
                                    ? signedVersion.empty()
                                    : first.substr(start).starts_with(signedVersion);
  if (check.problem.empty()) {
    if (!noteStatesSigned) return "a version read from a note not signed for it";
    if (check.newVersion != readVersion(signedVersion)) return "the version read differs";
    if (check.newer != (installed < check.newVersion)) return "newer the wrong way";
  } else if (check.newVersion != 0.0f || check.newer) {
    return "a version from a refused note";
  }

  const std::vector<std::string> changes = updater.changes();
  if (!changes.empty()) {
    if (!check.newer || (flags & 0x80) != 0) return "changes shown that are not for this release";
    if (changes != linesOf(changeList)) return "the change list's lines differ";
  }

  const InstallOutcome outcome = updater.install();
  if (outcome.started != !started.empty() || started.size() > 1) return "what was started";
  if (outcome.started) {
    if (!check.newer || !allSigned) return "the script started without every file verified";
    if (!markedVersion) return "the script started for programs without their version";
    const std::vector<std::string> script =
        windows ? std::vector<std::string>{"cmd.exe", "/d", "/c", ".\\wsad_aktual.bat", "4321"}
                : std::vector<std::string>{"/bin/sh", "./wsad_aktual.sh"};
    if (started[0] != script) return "another command than the script";
    if (windows ? (!outcome.pending || outcome.installed) : !outcome.installed) {
      return "a script that was started or ended well reported otherwise";
    }
  } else if (check.newer && allSigned && markedVersion) {
    return "a release signed throughout was not installed: " + outcome.message;
  }
  updater.removeTextFiles();
  return {};
}

}  // namespace obleg::update_texts
