/*
 * Writes the finished bytes of an accepted siege through an OutputFiles. The replay file, the
 * replay page and the siege page are written first, then each fighter-page chunk is either
 * appended to its page at once or handed to a FighterPageAppends that sets it aside.
 * writeOwnSiegeFiles can write the three own files early and let go of their bytes. It keeps their
 * failures in the SiegeFiles, so a later writeSiegeFiles returns those failures instead of writing
 * again. Failed files come back as paths, and each fighter page is named at most once.
 */
#include "analyzer/writing/siege_files.h"

#include <algorithm>

#include "analyzer/writing/fighter_page_appends.h"
#include "analyzer/writing/page_frame.h"

namespace obleg::analyzer {

// Built from subPageHeadText and recoded as a whole, so it matches siege bytes that are already in
// the output encoding.
std::string fighterPageHead(std::string_view title) {
  std::string head = subPageHeadText(title);
  recodePageText(head);
  return head;
}

bool appendFighterPageBytes(const std::filesystem::path& path, std::string_view title,
                            std::string_view bytes, FighterPageAppends* pages,
                            platform::OutputFiles& out) {
  // Given `pages`, the chunk is set aside and add's result is returned as it is. Otherwise only
  // kWritten counts as success, and any other PageAppend result gives false.
  if (pages) return pages->add(path, title, bytes);
  return out.appendToPage(path, fighterPageHead(title), bytes) ==
         platform::OutputFiles::PageAppend::kWritten;
}

namespace {

std::vector<std::filesystem::path> writeOwnFiles(const SiegeFiles& files,
                                                 platform::OutputFiles& out) {
  // After writeOwnSiegeFiles the bytes have been let go, so writing again would produce empty
  // files. The failures stored then are returned instead.
  if (files.ownFilesWritten) return files.ownFailures;
  std::vector<std::filesystem::path> failed;
  // Each of the three writes is tried even after an earlier one fails, so every failing file is
  // named.
  if (!out.writeFile(files.replayPath, files.replay)) failed.push_back(files.replayPath);
  if (!out.writeFile(files.replayPagePath, files.replayPage)) {
    failed.push_back(files.replayPagePath);
  }
  if (!out.writeFile(files.pagePath, files.page)) failed.push_back(files.pagePath);
  return failed;
}

// A linear search keeps a page that several chunks share from being listed twice, for example
// participants whose nicks map to one file.
void addOnce(std::vector<std::filesystem::path>& paths, const std::filesystem::path& path) {
  if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
}

}  // namespace

void writeOwnSiegeFiles(SiegeFiles& files, platform::OutputFiles& out) {
  // A second call does nothing and keeps the first call's failures.
  if (files.ownFilesWritten) return;
  files.ownFailures = writeOwnFiles(files, out);
  files.ownFilesWritten = true;
  // Swapping with an empty string frees the capacity, which clear() would keep.
  std::string().swap(files.replay);
  std::string().swap(files.replayPage);
  std::string().swap(files.page);
}

std::vector<std::filesystem::path> writeSiegeFiles(const SiegeFiles& files,
                                                   platform::OutputFiles& out) {
  std::vector<std::filesystem::path> failed = writeOwnFiles(files, out);
  for (const FighterPageChunk& chunk : files.fighterChunks) {
    if (!appendFighterPageBytes(chunk.path, chunk.title, chunk.bytes, nullptr, out)) {
      addOnce(failed, chunk.path);
    }
  }
  return failed;
}

// pages.add returns the pages it could not write now; they are merged after the own files without
// duplicates.
std::vector<std::filesystem::path> writeSiegeFiles(SiegeFiles& files, platform::OutputFiles& out,
                                                   FighterPageAppends& pages) {
  std::vector<std::filesystem::path> failed = writeOwnFiles(files, out);
  for (const std::filesystem::path& page : pages.add(files.fighterChunks)) addOnce(failed, page);
  return failed;
}

}  // namespace obleg::analyzer
