/*
 * Reads the updater's ini text line by line into UpdaterSettings, lets environment values replace
 * either field, and joins the server base address with a path.
 */
#include "updater/settings.h"

namespace obleg::updater {

namespace {

std::string_view trimmed(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t\r");
  // An all-blank line trims to empty, which parseSettings skips.
  if (start == std::string_view::npos) return {};
  const size_t end = text.find_last_not_of(" \t\r");
  return text.substr(start, end - start + 1);
}

}  // namespace

UpdaterSettings parseSettings(std::string_view iniText) {
  UpdaterSettings settings;
  while (!iniText.empty()) {
    const size_t end = iniText.find('\n');
    const std::string_view line = trimmed(iniText.substr(0, end));
    // A last line without '\n' gives npos, so the rest of the text is that line and the loop ends.
    iniText = end == std::string_view::npos ? std::string_view() : iniText.substr(end + 1);
    // Comment marks are tested after trimming, so "  # x" is skipped as well.
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    const size_t equals = line.find('=');
    // Only the first '=' splits the line, so a base64 key ending in "==" keeps them in its value.
    if (equals == std::string_view::npos) continue;
    const std::string_view name = trimmed(line.substr(0, equals));
    const std::string value(trimmed(line.substr(equals + 1)));
    // A later line overwrites an earlier one, and an empty value empties the field.
    if (name == "server") settings.server = value;
    if (name == "public_key") settings.publicKey = value;
  }
  return settings;
}

UpdaterSettings withOverrides(UpdaterSettings settings, const std::optional<std::string>& server,
                              const std::optional<std::string>& publicKey) {
  // A set but empty value also replaces the file's value.
  if (server) settings.server = std::string(trimmed(*server));
  if (publicKey) settings.publicKey = std::string(trimmed(*publicKey));
  return settings;
}

std::string serverUrl(std::string_view server, std::string_view path) {
  while (!server.empty() && server.back() == '/') server.remove_suffix(1);
  return std::string(server) + std::string(path);
}

}  // namespace obleg::updater
