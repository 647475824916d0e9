// The head of the summary page and the style sheet that sits beside it.
#pragma once

#include <filesystem>
#include <string_view>

#include "analyzer/base/output_set.h"
#include "platform/output_files.h"

namespace obleg::analyzer {

// Creates the summary page and writes its head, up to and including the text
// block with today's date (MM-DD-YYYY) and the links, through `files`. False
// when the page cannot be written.
[[nodiscard]] bool writeSummaryHead(platform::OutputFiles& files, const OutputSet& outputs,
                                    std::string_view todayText);

enum class StyleSheetCopy { kCopied, kBuiltIn, kFailed };

// Copies styl1.css into the report folder, taken from `currentFolder` and,
// when it is not there, from `programFolder`; when neither holds one, the
// sheet compiled into the program is written there. The copy is written
// through `files`; kFailed when the sheet found cannot be read or the copy
// cannot be written.
[[nodiscard]] StyleSheetCopy copyStyleSheet(platform::OutputFiles& files, const OutputSet& outputs,
                                            const std::filesystem::path& currentFolder,
                                            const std::filesystem::path& programFolder);

}  // namespace obleg::analyzer
