// The summary's table script (site/summary_tables.js), embedded at build time
// by cmake/embed_scripts.cmake like the analyzer's copy, so the chronicle's
// tables sort, filter and float their headers the same way.
#pragma once

#include <string_view>

namespace obleg::chronicle {

std::string_view summaryTablesScript();

}  // namespace obleg::chronicle
