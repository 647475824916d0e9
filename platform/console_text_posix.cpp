#include "platform/console_text.h"

namespace obleg::platform {

// Terminals here read UTF-8 themselves.
void writeConsoleText(std::ostream& out, std::string_view utf8) { out << utf8; }

}  // namespace obleg::platform
