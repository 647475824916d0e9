#include "analyzer/writing/siege_files.h"

#include <algorithm>

#include "analyzer/writing/page_frame.h"
#include "platform/output_file.h"

namespace obleg::analyzer {

namespace {

std::string pageHead(std::string_view title) {
  std::string head = subPageHeadText(title);
  recodePageText(head);
  return head;
}

}  // namespace

bool appendFighterPageBytes(const std::filesystem::path& path, std::string_view title,
                            std::string_view bytes, platform::AppendFiles* pages) {
  if (pages) return pages->append(path, pageHead(title), bytes);
  platform::OutputFile file;
  if (!file.open(path, platform::OutputFile::Mode::kAppend)) return false;
  if (file.startedEmpty()) file.write(pageHead(title));
  file.write(bytes);
  return file.close();
}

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
    if (!appendFighterPageBytes(chunk.path, chunk.title, chunk.bytes, pages) &&
        std::find(failed.begin(), failed.end(), chunk.path) == failed.end()) {
      failed.push_back(chunk.path);
    }
  }
  return failed;
}

}  // namespace obleg::analyzer
