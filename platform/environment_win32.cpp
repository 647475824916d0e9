/*
 * Looks the variable up with the wide-character getenv and converts its value back to UTF-8.
 */
#include "platform/environment.h"

#include <cstdlib>

#include "platform/wide_text.h"

namespace obleg::platform {

std::optional<std::string> environmentVariable(const char* name) {
  const wchar_t* value = _wgetenv(wideFromUtf8(name).c_str());
  if (value == nullptr) return std::nullopt;
  return utf8FromWide(value);
}

}  // namespace obleg::platform
