// The files of one accepted siege as finished bytes: its siege page, its
// replay file with the replay page beside it, and its chunks of the fighter
// pages. They are made while the
// report is read, possibly ahead of the run, and written only once the run
// has accepted the siege, in report order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output_files.h"
#include "platform/spool_file.h"

namespace obleg::analyzer {

class FighterPageAppends;

// One siege's block (or blocks, for participants sharing a page) of one
// fighter page.
struct FighterPageChunk {
  std::filesystem::path path;
  std::string title;  // page title, used when this chunk creates the page
  std::string bytes;
  // Once set aside in a scratch file (bytes then empty): where it lies.
  std::shared_ptr<const platform::SpoolFile> spool;
  std::uint64_t spoolOffset = 0;
  size_t spoolLength = 0;
};

struct SiegeFiles {
  std::filesystem::path replayPath;
  std::string replay;
  std::filesystem::path replayPagePath;
  std::string replayPage;
  std::filesystem::path pagePath;
  std::string page;
  std::vector<FighterPageChunk> fighterChunks;  // in the order they were finished
  // The replay file, the replay page and the siege page are written already
  // (their bytes let go): these could not be.
  bool ownFilesWritten = false;
  std::vector<std::filesystem::path> ownFailures;
};

// The head a fighter page starts with (recoded), `title` its title.
std::string fighterPageHead(std::string_view title);

// Appends one siege's bytes (recoded) to a fighter page, after the page's head
// when the page is still empty: through `pages` when given, else through
// `out`.
[[nodiscard]] bool appendFighterPageBytes(const std::filesystem::path& path, std::string_view title,
                                          std::string_view bytes, FighterPageAppends* pages,
                                          platform::OutputFiles& out);

// Creates the replay file, its replay page and the siege page through `out`
// and lets go of their bytes, ahead of the fighter pages' blocks: for a
// siege the run is known to accept before its turn. Safe on any thread, as
// `out` is.
void writeOwnSiegeFiles(SiegeFiles& files, platform::OutputFiles& out);

// Creates the replay file, its replay page and the siege page through `out`
// (unless written already) and appends every chunk to its fighter page (a page that is still empty gets
// its head first). Returns the files that could not be written, each named
// once: the replay file, the replay page, the siege page, then the fighter
// pages in chunk order.
[[nodiscard]] std::vector<std::filesystem::path> writeSiegeFiles(const SiegeFiles& files,
                                                                 platform::OutputFiles& out);
// The same with the chunks handed to `pages`, which sets them aside and
// writes the pages later: the fighter pages named are those it could not
// write now.
[[nodiscard]] std::vector<std::filesystem::path> writeSiegeFiles(SiegeFiles& files,
                                                                 platform::OutputFiles& out,
                                                                 FighterPageAppends& pages);

}  // namespace obleg::analyzer
