/*
 * Finds xdg-open on PATH and starts it detached, with the document's path as its one argument.
 */
#include "platform/process/open_document.h"

#include <cstdlib>

#include "platform/process/child_process.h"
#include "platform/process/search_path.h"

namespace obleg::platform {

bool openDocument(const std::filesystem::path& document) {
  const char* path = std::getenv("PATH");
  // An unset PATH becomes an empty list, in which nothing is found.
  const std::filesystem::path opener =
      findProgramOnSearchPath("xdg-open", path == nullptr ? "" : path);
  if (opener.empty()) return false;
  return startDetached(opener, {document.string()});
}

}  // namespace obleg::platform
