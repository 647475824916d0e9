// The scripts of the generated site, taken from site/*.js at build time
// (cmake/embed_scripts.cmake), each as the file's text with LF line ends.
#pragma once

#include <string_view>

namespace obleg::analyzer {

// The summary page's script: floating header rows, sortable tables, replay links.
std::string_view summaryTablesScript();
// The ids of its closing tables, generated from summary_table_ids.h; the page
// runs it first.
std::string_view summaryTableIdsScript();

// The replay page's scripts, in the order the page loads them; the first is
// generated from replay/replay_contract.h.
std::string_view replayContractScript();
std::string_view replayRasterScript();
std::string_view replayModelScript();
std::string_view replayFrameScript();
std::string_view replayChartScript();
std::string_view replayPageScript();

}  // namespace obleg::analyzer
