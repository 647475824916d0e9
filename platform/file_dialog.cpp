#include "platform/file_dialog.h"

#include <optional>

#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/window_file_chooser.h"

namespace obleg::platform {

std::string chooseFile(std::string_view title, Console& console) {
  // The window wants UTF-8; the path it returns is already in file-system form.
  if (std::optional<std::string> picked = chooseFileInWindow(isoToUtf8(title))) return *picked;

  std::string prompt(title);
  prompt += ' ';
  const std::optional<std::string> answer = console.ask(prompt);
  if (!answer || answer->empty()) return {};
  std::string path = isoToUtf8(*answer);
  // A dialog returns a file inside the folder; a typed folder name means the
  // folder itself, so it gets the separator the folder derivation looks for.
  if (isFolder(path) && !isPathSeparator(path.back())) path += kPathSeparator;
  return path;
}

}  // namespace obleg::platform
