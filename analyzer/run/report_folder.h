// Which folder a run analyses and under which name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace obleg::analyzer {

struct ReportFolder {
  std::filesystem::path path;  // without a trailing separator
  std::string name;            // its last component: the run name (may be empty)
};

// Derives the folder from a path text that ends in the separator of interest:
// a folder argument (separator appended) or a file chosen inside the folder.
// Prints "robimy - ", "Lokalizacja katalogu: '...'" and "Nazwa katalogu: '...'".
ReportFolder deriveReportFolder(std::string_view chosen, platform::Console& console);

}  // namespace obleg::analyzer
