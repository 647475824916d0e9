#include "player/siege_file.h"

#include <filesystem>

#include "platform/file_system.h"
#include "replay/replay_reader.h"

namespace obleg {

std::optional<Siege> loadSiegeFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::path file = pathFromUtf8(path);
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  const std::optional<std::string> text = readWholeFile(file);
  if (!text) return std::nullopt;
  return buildSiege(readReplayLines(*text));
}

}  // namespace obleg
