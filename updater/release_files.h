// The files of a release on the update server and where the updater stores
// them, relative to its base folder (the current folder). Every file has a
// detached minisign signature at its server path + ".minisig"; the updater
// keeps the signatures in the work folder.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace obleg::updater {

inline constexpr char kWorkFolder[] = "temp_akt";
inline constexpr char kSignatureSuffix[] = ".minisig";

struct ReleaseFile {
  std::string_view serverPath;
  std::string_view storedAs;  // relative to the base folder
  bool isProgram = false;
};

inline constexpr ReleaseFile kVersionNote{"/zr/raportownik/aktual/nwkd.txt",
                                          "temp_akt/new_version.txt"};
inline constexpr ReleaseFile kChangeList{"/zr/raportownik/aktual/nwkchange.txt",
                                         "temp_akt/zmiany.txt"};

// Downloaded on "Aktualizuj", in this order; the script comes last.
inline constexpr std::array<ReleaseFile, 5> kUpdateFiles{{
    {"/zr/raportownik/aktual/oblegplay", "temp_akt/oblegplay", true},
    {"/zr/raportownik/aktual/oblegstat", "temp_akt/oblegstat", true},
    {"/zr/raportownik/aktual/aktualizator", "temp_akt/aktualizator", true},
    {"/zr/raportownik/aktual/raportownik", "temp_akt/raportownik", true},
    {"/zr/raportownik/aktual/wsad_aktual.sh", "wsad_aktual.sh", false},
}};

// The file's name on the server ("oblegstat", "nwkd.txt"): the name a
// signature's trusted comment must carry.
std::string_view serverName(const ReleaseFile& file);

// Where the file and its signature are stored below `baseFolder`.
std::filesystem::path storedPath(const std::filesystem::path& baseFolder, const ReleaseFile& file);
std::filesystem::path signaturePath(const std::filesystem::path& baseFolder,
                                    const ReleaseFile& file);

}  // namespace obleg::updater
