// The files of a release on the update server and where the updater stores
// them, relative to its base folder (the current folder). Every file has a
// detached minisign signature at its server path + ".minisig"; the updater
// keeps the signatures in the work folder.
//
// One release serves both systems: the Linux programs with wsad_aktual.sh and
// the Windows programs with wsad_aktual.bat lie side by side on the server,
// and each updater fetches its own system's set.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace obleg::updater {

inline constexpr char kWorkFolder[] = "temp_akt";
inline constexpr char kSignatureSuffix[] = ".minisig";

// What the install script writes when it ends: which version it installed or
// which program it could not replace ("wersja=", "wynik=", "plik=" lines).
inline constexpr char kInstallResultFile[] = "temp_akt/wynik_aktualizacji.txt";
// Held open by the updater while it runs, so that a script started to replace
// the updater's own program can wait for the updater to end.
inline constexpr char kRunningLockFile[] = "temp_akt/aktualizator.lock";

struct ReleaseFile {
  std::string_view serverPath;
  std::string_view storedAs;  // relative to the base folder
  bool isProgram = false;
};

inline constexpr ReleaseFile kVersionNote{"/zr/raportownik/aktual/nwkd.txt",
                                          "temp_akt/new_version.txt"};
inline constexpr ReleaseFile kChangeList{"/zr/raportownik/aktual/nwkchange.txt",
                                         "temp_akt/zmiany.txt"};

// How the install script replaces the programs.
enum class ScriptRun {
  // A running program's file can be replaced: the updater runs the script
  // with /bin/sh and waits for its outcome.
  awaited,
  // A running program cannot be overwritten: the updater starts the script
  // through the command interpreter, hands it its process id and ends; the
  // script waits for that, installs, and leaves its outcome in
  // kInstallResultFile for the updater's next start.
  afterUpdaterEnds,
};

struct ReleaseLayout {
  // Downloaded on "Aktualizuj", in this order; the script comes last.
  std::array<ReleaseFile, 5> updateFiles;
  ScriptRun scriptRun;
};

inline constexpr ReleaseLayout kLinuxRelease{
    {{
        {"/zr/raportownik/aktual/oblegplay", "temp_akt/oblegplay", true},
        {"/zr/raportownik/aktual/oblegstat", "temp_akt/oblegstat", true},
        {"/zr/raportownik/aktual/aktualizator", "temp_akt/aktualizator", true},
        {"/zr/raportownik/aktual/raportownik", "temp_akt/raportownik", true},
        {"/zr/raportownik/aktual/wsad_aktual.sh", "wsad_aktual.sh", false},
    }},
    ScriptRun::awaited};

inline constexpr ReleaseLayout kWindowsRelease{
    {{
        {"/zr/raportownik/aktual/oblegplay.exe", "temp_akt/oblegplay.exe", true},
        {"/zr/raportownik/aktual/oblegstat.exe", "temp_akt/oblegstat.exe", true},
        {"/zr/raportownik/aktual/aktualizator.exe", "temp_akt/aktualizator.exe", true},
        {"/zr/raportownik/aktual/raportownik.exe", "temp_akt/raportownik.exe", true},
        {"/zr/raportownik/aktual/wsad_aktual.bat", "wsad_aktual.bat", false},
    }},
    ScriptRun::afterUpdaterEnds};

// The set this build of the updater installs.
#ifdef _WIN32
inline constexpr const ReleaseLayout& kThisSystemRelease = kWindowsRelease;
#else
inline constexpr const ReleaseLayout& kThisSystemRelease = kLinuxRelease;
#endif

// The file's name on the server ("oblegstat", "nwkd.txt"): the name a
// signature's trusted comment must carry.
std::string_view serverName(const ReleaseFile& file);

// Where the file and its signature are stored below `baseFolder`.
std::filesystem::path storedPath(const std::filesystem::path& baseFolder, const ReleaseFile& file);
std::filesystem::path signaturePath(const std::filesystem::path& baseFolder,
                                    const ReleaseFile& file);

}  // namespace obleg::updater
