// The replay page of one siege: a self-contained HTML5 page (UTF-8) beside the
// replay file, holding the replay text, the player's glyph table and a player
// in plain JavaScript that draws the siege on an 800 x 600 canvas, with a
// chart of each side's damage per round under it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace obleg::analyzer {

// The replay file's path with ".html" in place of ".zrd".
std::filesystem::path replayPagePath(const std::filesystem::path& replayFile);

// The bytes as a JavaScript string literal in double quotes: one character per
// byte, every byte outside printable ASCII (and " \ <) as an escape, CR LF as
// a plain "\n", so that no text of the data can end the script element.
std::string javaScriptByteString(std::string_view bytes);

// The whole page. `side0` and `side1` are the clan names and `replayText` the
// replay file's text, in ISO-8859-2.
std::string replayPage(std::string_view side0, std::string_view side1,
                       std::string_view replayText);

// Writes replayPage(...) to `path`; false when it cannot be written.
bool writeReplayPage(const std::filesystem::path& path, std::string_view side0,
                     std::string_view side1, std::string_view replayText);

}  // namespace obleg::analyzer
