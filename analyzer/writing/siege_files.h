// The files of one accepted siege as finished bytes: its siege page, its
// replay file with the replay page beside it, and its chunks of the fighter
// pages. They are made while the
// report is read, possibly ahead of the run, and written only once the run
// has accepted the siege, in report order.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/append_files.h"
#include "platform/output_files.h"

namespace obleg::analyzer {

// One siege's block (or blocks, for participants sharing a page) of one
// fighter page.
struct FighterPageChunk {
  std::filesystem::path path;
  std::string title;  // page title, used when this chunk creates the page
  std::string bytes;
};

struct SiegeFiles {
  std::filesystem::path replayPath;
  std::string replay;
  std::filesystem::path replayPagePath;
  std::string replayPage;
  std::filesystem::path pagePath;
  std::string page;
  std::vector<FighterPageChunk> fighterChunks;  // in the order they were finished
};

// Appends one siege's bytes (recoded) to a fighter page, after the page's head
// when the page is still empty; through `pages` when given.
bool appendFighterPageBytes(const std::filesystem::path& path, std::string_view title,
                            std::string_view bytes, platform::AppendFiles* pages);

// Creates the replay file, its replay page and the siege page through `out`
// and appends every chunk to its fighter page (a page that is still empty gets
// its head first), through `pages` when given: pages kept open from one siege
// to the next. Returns the files that could not be written, each named once: the
// replay file, the replay page, the siege page, then the fighter pages in
// chunk order.
std::vector<std::filesystem::path> writeSiegeFiles(const SiegeFiles& files,
                                                   platform::OutputFiles& out,
                                                   platform::AppendFiles* pages = nullptr);

}  // namespace obleg::analyzer
