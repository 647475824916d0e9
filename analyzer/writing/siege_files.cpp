#include "analyzer/writing/siege_files.h"

#include <algorithm>

#include "analyzer/writing/page_frame.h"
#include "platform/output_file.h"

namespace obleg::analyzer {

namespace {

std::string pageHead(const FighterPageChunk& chunk) {
  std::string head = subPageHeadText(chunk.title);
  recodePageText(head);
  return head;
}

bool appendChunk(const FighterPageChunk& chunk, platform::AppendFiles* pages) {
  if (pages) return pages->append(chunk.path, pageHead(chunk), chunk.bytes);
  platform::OutputFile file;
  if (!file.open(chunk.path, platform::OutputFile::Mode::kAppend)) return false;
  if (file.startedEmpty()) file.write(pageHead(chunk));
  file.write(chunk.bytes);
  return file.close();
}

}  // namespace

std::vector<std::filesystem::path> writeSiegeFiles(const SiegeFiles& files,
                                                   platform::OutputFiles& out,
                                                   platform::AppendFiles* pages) {
  std::vector<std::filesystem::path> failed;
  if (!out.writeFile(files.replayPath, files.replay)) failed.push_back(files.replayPath);
  if (!out.writeFile(files.replayPagePath, files.replayPage)) {
    failed.push_back(files.replayPagePath);
  }
  if (!out.writeFile(files.pagePath, files.page)) failed.push_back(files.pagePath);
  for (const FighterPageChunk& chunk : files.fighterChunks) {
    if (!appendChunk(chunk, pages) &&
        std::find(failed.begin(), failed.end(), chunk.path) == failed.end()) {
      failed.push_back(chunk.path);
    }
  }
  return failed;
}

}  // namespace obleg::analyzer
