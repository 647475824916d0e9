// The suite's folder among the user's own data, where the launcher and the
// updater work when the folder of their programs cannot be written (an
// installation under a system folder). Not created here.
#pragma once

#include <filesystem>
#include <string_view>

namespace obleg::platform {

// Linux: $XDG_DATA_HOME/raportownik when XDG_DATA_HOME is an absolute path,
// else $HOME/.local/share/raportownik. Windows: %LOCALAPPDATA%\raportownik
// (the known local application data folder when the variable is unset).
std::filesystem::path userDataFolder();

// The Linux rule from the two variables' values; a relative XDG_DATA_HOME is
// ignored, as the XDG rules ask.
std::filesystem::path xdgUserDataFolder(std::string_view dataHome, std::string_view homeFolder);

}  // namespace obleg::platform
