// The chronicle database's tables, as SQL, and the version its file carries
// in PRAGMA user_version. A later program that changes the tables raises the
// version and upgrades an older file in place.
#pragma once

#include <string_view>

namespace obleg::chronicle {

inline constexpr int kChronicleSchemaVersion = 1;

// Creates every table and index of an empty database (version 1).
std::string_view chronicleSchemaSql();

}  // namespace obleg::chronicle
