// UTF-8 text to and from the UTF-16 that Windows' wide-character functions
// take. Windows only: the suite keeps every text in UTF-8 and converts it
// where it meets the system.
#pragma once

#include <string>
#include <string_view>

namespace obleg::platform {

std::wstring wideFromUtf8(std::string_view utf8);
std::string utf8FromWide(std::wstring_view wide);

}  // namespace obleg::platform
