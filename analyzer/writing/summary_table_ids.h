// The ids of the summary page's closing tables that its script
// (site/summary_tables.js) treats apart: the players' and the clans' tables
// get a filter box, and these with the mobs' table start marked as sorted.
// The analyzer writes them as the tables' id attributes; the block between
// the "js-begin" and "js-end" marks is turned into the page's
// summary_table_ids.js at build time (cmake/replay_contract_js.cmake), which
// the page runs before its script, so both read the same names.
#pragma once

namespace obleg::analyzer {

// js-begin

inline constexpr const char* kPlayersTableId = "podsumowanieGraczy";
inline constexpr const char* kMobsTableId = "podsumowanieMobow";
inline constexpr const char* kClansTableId = "podsumowanieKlanow";

// js-end

}  // namespace obleg::analyzer
