// One accepted siege as the run hands it to its JSON export and to the
// chronicle: the siege's identity, its sides, outcome and rounds, the links
// to its pages and its participants' lines, all in UTF-8.
#pragma once

#include <string>
#include <vector>

#include "analyzer/base/output_set.h"
#include "analyzer/base/records.h"
#include "analyzer/base/run_options.h"
#include "analyzer/writing/replay_page.h"
#include "chronicle/model/war_record.h"

namespace obleg::analyzer {

// 32 lower-case hex digits: the 128-bit FNV-1a hash of the siege's date and,
// side by side, of its fighters' nicks and races in card order, which is what
// the duplicate screen compares. It does not depend on the folder, the file
// name, the platform or the run, so the same report has the same identity
// wherever it is read.
std::string siegeIdentity(const SiegeReport& siege);

// The record of a siege whose body is read and whose outcome is decided.
// `rounds` are the round rows of its siege page.
chronicle::WarSiege warSiegeOf(const SiegeReport& siege, const OutputSet& outputs,
                               const std::vector<ReplayRound>& rounds);

// The option words that shape the outputs of a run with `options` (the
// report mode and the accepted kinds), in the order the help lists them.
// "nc" is left out: whether the program waits for Enter at its end changes
// no output.
std::vector<std::string> optionWords(const RunOptions& options);

}  // namespace obleg::analyzer
