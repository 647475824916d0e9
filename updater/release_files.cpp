/*
 * Derives a release file's server name and its stored and signature paths below a base folder.
 */
#include "updater/release_files.h"

#include <string>

namespace obleg::updater {

std::string_view serverName(const ReleaseFile& file) {
  // With no '/', rfind gives npos and npos + 1 wraps to 0, so the whole path is the name.
  return file.serverPath.substr(file.serverPath.rfind('/') + 1);
}

std::filesystem::path storedPath(const std::filesystem::path& baseFolder, const ReleaseFile& file) {
  return baseFolder / file.storedAs;
}

std::filesystem::path signaturePath(const std::filesystem::path& baseFolder,
                                    const ReleaseFile& file) {
  const std::string name = std::filesystem::path(file.storedAs).filename().string();
  // Keyed by file name alone, so the script's signature lands in the work folder although the
  // script itself does not.
  return baseFolder / kWorkFolder / (name + kSignatureSuffix);
}

}  // namespace obleg::updater
