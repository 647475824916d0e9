#include "analyzer/writing/siege_files.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "analyzer/writing/page_frame.h"
#include "platform/output_file.h"

namespace obleg::analyzer {

namespace {

std::string pageHead(std::string_view title) {
  std::string head = subPageHeadText(title);
  recodePageText(head);
  return head;
}

struct OwnFile {
  const std::filesystem::path* path;
  std::string* bytes;
};

std::vector<OwnFile> ownFiles(SiegeFiles& files) {
  return {{&files.replayPath, &files.replay},
          {&files.replayPagePath, &files.replayPage},
          {&files.pagePath, &files.page}};
}

}  // namespace

void writeOwnFilesAhead(SiegeFiles& files, platform::OutputFiles& out, size_t tag) {
  const std::vector<OwnFile> own = ownFiles(files);
  std::vector<std::filesystem::path> paths;
  std::vector<bool> failed;
  try {
    for (const OwnFile& file : own) {
      // The output names end in ".html" or ".zrd" after a base name without
      // a dot, so no output is ever named like this.
      std::filesystem::path ahead = *file.path;
      ahead += "." + std::to_string(tag) + ".part";
      paths.push_back(ahead);
      failed.push_back(!out.writeFile(ahead, *file.bytes));
    }
  } catch (...) {
    // The files are kept whole and written in their turn instead.
    for (const std::filesystem::path& path : paths) out.removeFile(path);
    return;
  }
  files.aheadPaths = std::move(paths);
  files.aheadFailed = std::move(failed);
  for (const OwnFile& file : own) *file.bytes = std::string();
}

void discardOwnFilesWrittenAhead(SiegeFiles& files, platform::OutputFiles& out) {
  for (const std::filesystem::path& path : files.aheadPaths) out.removeFile(path);
  files.aheadPaths.clear();
  files.aheadFailed.clear();
}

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
  const std::filesystem::path* paths[] = {&files.replayPath, &files.replayPagePath,
                                          &files.pagePath};
  const std::string* bytes[] = {&files.replay, &files.replayPage, &files.page};
  const bool ahead = files.aheadPaths.size() == std::size(paths);
  for (size_t i = 0; i < std::size(paths); ++i) {
    const std::filesystem::path& path = *paths[i];
    bool written;
    if (ahead) {
      written = !files.aheadFailed[i] && out.moveFile(files.aheadPaths[i], path);
      if (!written) out.removeFile(files.aheadPaths[i]);
    } else {
      written = out.writeFile(path, *bytes[i]);
    }
    if (!written) failed.push_back(path);
  }
  for (const FighterPageChunk& chunk : files.fighterChunks) {
    if (!appendFighterPageBytes(chunk.path, chunk.title, chunk.bytes, pages) &&
        std::find(failed.begin(), failed.end(), chunk.path) == failed.end()) {
      failed.push_back(chunk.path);
    }
  }
  return failed;
}

}  // namespace obleg::analyzer
