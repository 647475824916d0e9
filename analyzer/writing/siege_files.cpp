#include "analyzer/writing/siege_files.h"

#include <algorithm>

#include "analyzer/writing/page_frame.h"
#include "platform/output_file.h"

namespace obleg {

namespace {

bool writeWholeFile(const std::filesystem::path& path, const std::string& bytes) {
  OutputFile file;
  if (!file.open(path, OutputFile::Mode::kCreate)) return false;
  file.write(bytes);
  return file.close();
}

bool appendChunk(const FighterPageChunk& chunk) {
  OutputFile file;
  if (!file.open(chunk.path, OutputFile::Mode::kAppend)) return false;
  if (file.startedEmpty()) {
    std::string head = subPageHeadText(chunk.title);
    recodePageText(head);
    file.write(head);
  }
  file.write(chunk.bytes);
  return file.close();
}

}  // namespace

std::vector<std::filesystem::path> writeSiegeFiles(const SiegeFiles& files,
                                                   const ForEachIndex& forEach) {
  // Task 0 writes the replay file, task 1 the siege page, task 2 + k chunk k.
  const size_t count = 2 + files.fighterChunks.size();
  std::vector<char> written(count, 0);
  const auto write = [&](size_t task) {
    bool ok;
    if (task == 0) {
      ok = writeWholeFile(files.replayPath, files.replay);
    } else if (task == 1) {
      ok = writeWholeFile(files.pagePath, files.page);
    } else {
      ok = appendChunk(files.fighterChunks[task - 2]);
    }
    written[task] = ok ? 1 : 0;
  };
  if (forEach) {
    forEach(count, write);
  } else {
    for (size_t task = 0; task < count; ++task) write(task);
  }

  std::vector<std::filesystem::path> failed;
  for (size_t task = 0; task < count; ++task) {
    if (written[task]) continue;
    const std::filesystem::path& path = task == 0   ? files.replayPath
                                        : task == 1 ? files.pagePath
                                                    : files.fighterChunks[task - 2].path;
    if (std::find(failed.begin(), failed.end(), path) == failed.end()) failed.push_back(path);
  }
  return failed;
}

}  // namespace obleg
