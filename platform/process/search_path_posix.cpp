/*
 * Walks the colon-separated entries in order, skips any that do not start with '/', and returns
 * the first candidate that is a regular file with any execute bit set.
 */
#include "platform/process/search_path.h"

#include <system_error>

namespace obleg::platform {

std::filesystem::path findProgramOnSearchPath(std::string_view name, std::string_view searchPath) {
  using std::filesystem::perms;
  constexpr perms kAnyExec = perms::owner_exec | perms::group_exec | perms::others_exec;
  size_t start = 0;
  // The <= also visits a final empty entry: "/a:" yields "/a" and then "", which is skipped.
  while (start <= searchPath.size()) {
    size_t end = searchPath.find(':', start);
    if (end == std::string_view::npos) end = searchPath.size();
    const std::string_view folder = searchPath.substr(start, end - start);
    if (!folder.empty() && folder.front() == '/') {
      const std::filesystem::path candidate = std::filesystem::path(folder) / name;
      std::error_code error;
      const auto permissions = std::filesystem::status(candidate, error).permissions();
      // A status error, such as a missing file, rejects the candidate without throwing.
      if (!error && std::filesystem::is_regular_file(candidate, error) &&
          (permissions & kAnyExec) != perms::none) {
        return candidate;
      }
    }
    start = end + 1;
  }
  return {};
}

}  // namespace obleg::platform
