/*
 * Loads a replay into a Siege or gives the reason there is none. loadSiegeFile checks the path and
 * the file's size before reading anything, then hands the text to siegeFromText. siegeFromText
 * refuses binary text, text over the line bound and text without a fighter, and only then builds
 * the siege. Every error message names the path through pathAsFontText.
 */
#include "player/siege_file.h"

#include <algorithm>
#include <filesystem>

#include "platform/file_system.h"
#include "player/terminal_text.h"
#include "replay/replay_contract.h"
#include "replay/replay_reader.h"

namespace obleg::player {

namespace {

// A result without a siege; callers tell failure from success by the empty optional, and the
// message is only for showing.
LoadedSiege failure(std::string message) {
  LoadedSiege loaded;
  loaded.error = std::move(message);
  return loaded;
}

// "powtórki": the ó is F3 in Windows-1250 and ISO-8859-2 alike.
std::string notAReplay(const std::string& path) {
  return "to nie jest plik powt\xf3rki: " + pathAsFontText(path);
}

}  // namespace

LoadedSiege siegeFromText(std::string_view text, const std::string& path) {
  // A NUL byte means a binary file, even when the rest would parse as replay lines.
  if (text.find('\0') != std::string_view::npos) return failure(notAReplay(path));
  const bool lastLineOpen = !text.empty() && text.back() != '\n';
  // A last line without a line end still counts as a line: "a\nb" counts 1 + 1 = 2, "a\n" counts
  // 1, and empty text counts 0.
  const auto lineCount = std::count(text.begin(), text.end(), '\n') + (lastLineOpen ? 1 : 0);
  if (lineCount > replay::kMaxFileLines)
    return failure("plik powt\xf3rki ma ponad " + std::to_string(replay::kMaxFileLines) +
                   " linii: " + pathAsFontText(path));
  const ReplayLines lines = readReplayLines(text);
  // Events alone make no replay: with no fighter line loaded, the file is refused as no replay.
  if (lines.fighters.empty()) return failure(notAReplay(path));
  LoadedSiege loaded;
  loaded.siege = buildSiege(lines);
  return loaded;
}

LoadedSiege loadSiegeFile(const std::string& path) {
  // The path is UTF-8; on Windows it reaches the system as wide characters.
  const std::filesystem::path file = platform::pathFromUtf8(path);
  // A folder is reported as no replay; anything else that is not a regular file is reported as
  // missing.
  if (!platform::isRegularFile(file)) {
    if (!platform::isFolder(file)) return failure("nie ma takiego pliku: " + pathAsFontText(path));
    return failure(notAReplay(path));
  }
  const std::optional<std::uintmax_t> size = platform::fileSize(file);
  // The size is checked before the whole file is read; when the size cannot be found out, the file
  // is read anyway.
  if (size && *size > static_cast<std::uintmax_t>(replay::kMaxFileBytes))
    return failure("plik powt\xf3rki jest za du\xbfy (ponad 64 MB): " + pathAsFontText(path));
  const std::optional<std::string> text = platform::readWholeFile(file);
  if (!text) return failure("nie mozna otworzyc pliku: " + pathAsFontText(path));
  return siegeFromText(*text, path);
}

}  // namespace obleg::player
