#include "analyzer/run/path_problem.h"

#include <string>

#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/guarded_file.h"

namespace obleg::analyzer {

void reportPathProblem(platform::Console& console, std::string_view what,
                       const std::filesystem::path& path) {
  std::string text(what);
  text += ": '";
  text += platform::utf8ToIso(platform::utf8FromPath(path));
  text += "'";
  // The one reason the run itself refuses a path: say it.
  if (platform::isLink(path)) {
    text += " - to dowiazanie symboliczne";
  } else if (platform::isLink(path.parent_path())) {
    text += " - katalog jest dowiazaniem symbolicznym";
  }
  console.line(text);
  // Every such problem is an output the run could not write, or a report it
  // could not read: the run did not do all it was asked.
  console.noteFailure();
}

}  // namespace obleg::analyzer
