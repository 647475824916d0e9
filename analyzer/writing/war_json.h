// The run's data for programs: dane_NAME.json beside the summary page, UTF-8,
// holding the run, the medals and the totals, then every accepted siege with
// its rounds, links and participants' lines (keyed by the CSV table's column
// names), one siege per line. docs/dane.schema.json describes it.
#pragma once

#include <filesystem>
#include <string>

#include "chronicle/model/war_record.h"
#include "platform/output_files.h"

namespace obleg::analyzer {

// Raised whenever a key is renamed or removed or a value changes its meaning;
// a key added alongside the others keeps it.
inline constexpr int kWarJsonSchemaVersion = 1;

// The whole file. The war is named by its folder's name alone: like the
// pages, the file holds no path of this machine. Text that is not valid UTF-8 has its bad bytes replaced by
// U+FFFD rather than failing the file.
std::string warJson(const chronicle::WarRecord& war);

// Writes warJson(war) to `path` through `files`, a part at a time; false
// when it cannot.
[[nodiscard]] bool writeWarJson(platform::OutputFiles& files, const std::filesystem::path& path,
                                const chronicle::WarRecord& war);

}  // namespace obleg::analyzer
