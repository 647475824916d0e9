/*
 * Finds the suite version a program file carries, and the oldest such version among a release's
 * installed programs. versionMarkIn scans raw bytes for the mark's prefix, and programVersion
 * feeds it a whole file. installedSuiteVersion runs programVersion over each program entry of a
 * layout, converts each text with readVersion and keeps the minimum. A program with no readable
 * mark is skipped rather than voiding the result.
 */
#include "updater/program_version.h"

#include <algorithm>

#include "platform/file_system.h"
#include "platform/suite_version.h"
#include "updater/version_number.h"

namespace obleg::updater {

namespace {

// The mark's fixed part, taken from this program's own mark: the updater
// holds no second copy of it that a search could find.
std::string_view markPrefix() {
  // The search text is the first kSuiteVersionMarkPrefixLength bytes of this program's own mark.
  return std::string_view(platform::kSuiteVersionMark, platform::kSuiteVersionMarkPrefixLength);
}

bool isVersionCharacter(char c) { return (c >= '0' && c <= '9') || c == '.'; }

}  // namespace

std::optional<std::string> versionMarkIn(std::string_view programBytes) {
  std::optional<std::string> found;
  const std::string_view prefix = markPrefix();
  // Each hit is tried, and the search restarts one byte after it, so a bare prefix with no version
  // does not hide a later real mark.
  for (size_t at = programBytes.find(prefix); at != std::string_view::npos;
       at = programBytes.find(prefix, at + 1)) {
    const size_t start = at + prefix.size();
    size_t end = start;
    while (end < programBytes.size() && isVersionCharacter(programBytes[end])) ++end;
    // A version proper: a digit first, the text's NUL right after it.
    if (end == start || programBytes[start] == '.' || end >= programBytes.size() ||
        programBytes[end] != '\0') {
      continue;
    }
    const std::string version(programBytes.substr(start, end - start));
    // Repeats of one version agree; two that differ (0.25, then 0.24) make the version unknown at
    // once.
    if (found && *found != version) return std::nullopt;
    found = version;
  }
  return found;
}

std::optional<std::string> programVersion(const std::filesystem::path& program) {
  const std::optional<std::string> bytes = platform::readWholeFile(program);
  if (!bytes) return std::nullopt;
  return versionMarkIn(*bytes);
}

std::optional<float> installedSuiteVersion(const std::filesystem::path& folder,
                                           const ReleaseLayout& layout) {
  std::optional<float> oldest;
  for (const ReleaseFile& file : layout.updateFiles) {
    if (!file.isProgram) continue;
    const std::optional<std::string> version =
        programVersion(folder / std::filesystem::path(file.storedAs).filename());
    if (!version) continue;
    const float value = readVersion(*version);
    // For example, marks 0.25 and 0.24 give 0.24f.
    oldest = oldest ? std::min(*oldest, value) : value;
  }
  return oldest;
}

}  // namespace obleg::updater
