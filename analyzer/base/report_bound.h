// The largest report file the analyzer reads.
#pragma once

#include <cstdint>

namespace obleg::analyzer {

// Saved report pages stay under 10 MB. A page of this size already takes a
// few hundred megabytes of memory while it is analysed; larger ones are set
// aside unread, so that a page planted to exhaust the machine cannot.
inline constexpr std::uintmax_t kMaxReportBytes = std::uintmax_t{64} << 20;

}  // namespace obleg::analyzer
