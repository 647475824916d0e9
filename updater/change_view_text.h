// The change list as the update window shows it: UTF-8 text whatever the
// server sent. Text that is not UTF-8 is read as Windows-1250 (the code page
// Polish text editors on Windows save in), control bytes such as NUL become
// a visible replacement mark instead of cutting the text, and a very long
// line is broken into pieces that the view can lay out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace obleg::updater {

// Longest piece of one line the view is given, in bytes.
inline constexpr size_t kLongestShownLine = 1000;

bool isUtf8(std::string_view text);
std::string windows1250ToUtf8(std::string_view text);

// The lines joined by "\n", made displayable as described above.
std::string changeViewText(const std::vector<std::string>& lines);

}  // namespace obleg::updater
