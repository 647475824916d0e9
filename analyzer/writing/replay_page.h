// The replay page of one siege: a self-contained HTML5 page (UTF-8) beside the
// replay file, holding the replay text, the player's glyph table and a player
// in plain JavaScript that draws the siege on an 800 x 600 canvas, with a
// chart of each side's damage per round under it, buttons for touch screens and
// links back to the run's summary page and to the siege's own page.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace obleg::analyzer {

// The replay file's path with ".html" in place of ".zrd".
std::filesystem::path replayPagePath(const std::filesystem::path& replayFile);

// The bytes as a JavaScript string literal in double quotes: one character per
// byte, every byte outside printable ASCII (and " \ <) as an escape, CR LF as
// a plain "\n", so that no text of the data can end the script element.
std::string javaScriptByteString(std::string_view bytes);
// The same literal appended to `out`; it holds no line break of its own.
void appendJavaScriptByteString(std::string& out, std::string_view bytes);
// The literal's bytes between its quotes. Bytes split between two calls give
// the same text as one call, as long as no CR LF pair is split.
void appendJavaScriptBytes(std::string& out, std::string_view bytes);

// Where the page links to, as href text relative to the page's folder.
struct ReplayPageLinks {
  std::string summaryPage;  // ../raport_NAME.html
  std::string siegePage;    // ../oblegi_NAME/REPORT.html
};

// The path segments (UTF-8, as the file system spells them) joined by "/", every
// byte but letters, digits and "-._~" percent-encoded, so that a run or report
// name with spaces, "#", "%" or Polish letters still leads to its file.
std::string hrefOfSegments(std::initializer_list<std::string_view> segments);

// One round row of the siege page, for the page's chart: the number it is
// shown with and each side's damage and kills in that round.
struct ReplayRound {
  int64_t round = 0;
  std::array<int64_t, 2> damage{};
  std::array<int64_t, 2> kills{};
};

// The whole page. `side0` and `side1` are the clan names and `replayText` the
// replay file's text, in ISO-8859-2; `rounds` are the siege page's round rows.
std::string replayPage(std::string_view side0, std::string_view side1,
                       std::string_view replayText, const ReplayPageLinks& links,
                       const std::vector<ReplayRound>& rounds);

// The same page in three parts, for a replay written as it is made: the start
// up to the replay's literal and its opening quote (with room reserved for
// `replayBytes` of replay), then appendJavaScriptBytes of the replay text,
// then the closing quote and the rest of the page, which carries the rounds.
std::string replayPageStart(std::string_view side0, std::string_view side1,
                            const ReplayPageLinks& links, size_t replayBytes);
void appendReplayPageEnd(std::string& page, const std::vector<ReplayRound>& rounds);

}  // namespace obleg::analyzer
