// Reads the chronicle database into memory for the pages. The only file of
// the chronicle's pages that reads the database.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "chronicle/site/chronicle_data.h"

namespace obleg::chronicle {

struct ChronicleRead {
  std::optional<ChronicleData> data;
  std::string problem;  // Polish, for the console, when data is empty
};

// Opens the database read-only and reads it whole in one read transaction,
// so a run recording at the same time is seen before or after, never half.
ChronicleRead readChronicle(const std::filesystem::path& database);

}  // namespace obleg::chronicle
