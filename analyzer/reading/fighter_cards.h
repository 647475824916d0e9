// The two lists of participants, one pop-up stat card per line.
#pragma once

#include <string_view>

#include "analyzer/reading/line_reader.h"
#include "analyzer/base/records.h"

namespace obleg::analyzer {

// Reads the card on `line` into a fresh Participant and shortens `line` past the
// parts it read; the caller tests what remains for the list's end marker.
Participant parseFighterCard(std::string_view& line);
// Reads side 0's list and then side 1's into `siege`. A list ends at its end
// marker or, when that never comes, at the end of the text.
void readFighterLists(LineReader& reader, SiegeReport& siege);

}  // namespace obleg::analyzer
