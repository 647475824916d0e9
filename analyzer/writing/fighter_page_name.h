// Where a fighter's page lives. A nick is report text and may hold anything;
// it is mapped to a plain file name so that no nick can write outside the
// fighter-page folder. Links use the same mapped name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "analyzer/base/output_set.h"

namespace obleg::analyzer {

// Each of \ / : * ? " < > | and every byte below 0x20 becomes "_"; a nick made
// only of dots gets one "_" per dot; an empty nick gives "_". ISO-8859-2 text.
std::string fighterPageName(std::string_view nick);
// fighter folder / (fighterPageName as UTF-8) + ".html"
std::filesystem::path fighterPagePath(const OutputSet& outputs, std::string_view nick);

}  // namespace obleg::analyzer
