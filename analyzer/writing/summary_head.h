// The head of the summary page and the style sheet that sits beside it.
#pragma once

#include <filesystem>
#include <string_view>

#include "analyzer/base/output_set.h"

namespace obleg::analyzer {

// Creates the summary page and writes its head, up to and including the text
// block with today's date (MM-DD-YYYY) and the links. False when the page
// cannot be created.
bool writeSummaryHead(const OutputSet& outputs, std::string_view todayText);

enum class StyleSheetCopy { kCopied, kBuiltIn, kFailed };

// Copies styl1.css into the report folder, taken from `currentFolder` and,
// when it is not there, from `programFolder`; when neither holds one, the
// sheet compiled into the program is written there.
StyleSheetCopy copyStyleSheet(const OutputSet& outputs, const std::filesystem::path& currentFolder,
                              const std::filesystem::path& programFolder);

}  // namespace obleg::analyzer
