// The updater's settings: the update server's base address and the release
// public key. They come from "aktualizator.ini" beside the program, one
// `name=value` a line (blank lines and lines starting with '#' or ';' are
// ignored), and each can be overridden by an environment variable.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace obleg::updater {

inline constexpr char kSettingsFileName[] = "aktualizator.ini";
inline constexpr char kServerVariable[] = "AKTUALIZATOR_SERVER";
inline constexpr char kPublicKeyVariable[] = "AKTUALIZATOR_PUBLIC_KEY";

struct UpdaterSettings {
  std::string server;     // base URL, e.g. "http://127.0.0.1:8080"
  std::string publicKey;  // the minisign public key line (base64)
};

// The settings of an ini text; names it does not know are ignored, and blanks
// around names and values are trimmed.
UpdaterSettings parseSettings(std::string_view iniText);

// The settings with the environment's values put over them; an unset
// variable (nullopt) keeps the file's value, a set one replaces it.
UpdaterSettings withOverrides(UpdaterSettings settings, const std::optional<std::string>& server,
                              const std::optional<std::string>& publicKey);

// The URL of a server path: the base address without a trailing '/' + path.
std::string serverUrl(std::string_view server, std::string_view path);

}  // namespace obleg::updater
