/*
 * Puts DiskOutputFiles on the real disk. The folder calls pass straight to the platform
 * file-system helpers. Each write opens its own OutputFile, writes once and closes it, so no file
 * stays open between calls.
 */
#include "platform/output_files.h"

#include "platform/file_system.h"
#include "platform/output_file.h"

namespace obleg::platform {

namespace {

// Success needs both the open and the close, because a failed write shows only in close's result.
// Returning close() reports it instead of dropping it.
bool writeThrough(const std::filesystem::path& path, std::string_view bytes,
                  OutputFile::Mode mode) {
  OutputFile file;
  if (!file.open(path, mode)) return false;
  file.write(bytes);
  return file.close();
}

}  // namespace

bool DiskOutputFiles::createFolder(const std::filesystem::path& folder) {
  return platform::createFolder(folder);
}

std::vector<std::filesystem::path> DiskOutputFiles::emptyFolder(
    const std::filesystem::path& folder) {
  return platform::emptyFolder(folder);
}

bool DiskOutputFiles::writeFile(const std::filesystem::path& path, std::string_view bytes) {
  return writeThrough(path, bytes, OutputFile::Mode::kCreate);
}

bool DiskOutputFiles::appendToFile(const std::filesystem::path& path, std::string_view bytes) {
  return writeThrough(path, bytes, OutputFile::Mode::kAppend);
}

OutputFiles::PageAppend DiskOutputFiles::appendToPage(const std::filesystem::path& path,
                                                      std::string_view head,
                                                      std::string_view bytes) {
  OutputFile file;
  // An open failure is kept apart from kFailed because no byte was written.
  if (!file.open(path, OutputFile::Mode::kAppend)) return PageAppend::kNotOpened;
  // startedEmpty is read right after an append-mode open, so the head goes in only when the file
  // was missing or empty. For example, a page already holding "head;one;" gets only the new bytes.
  if (file.startedEmpty()) file.write(head);
  file.write(bytes);
  return file.close() ? PageAppend::kWritten : PageAppend::kFailed;
}

}  // namespace obleg::platform
