#include "player/siege_file.h"

#include <filesystem>

#include "platform/file_system.h"
#include "replay/replay_reader.h"

namespace obleg {

std::optional<Siege> loadSiegeFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::optional<std::string> text = readWholeFile(path);
  if (!text) return std::nullopt;
  return buildSiege(readReplayLines(*text));
}

}  // namespace obleg
