// The folder against which the launcher resolves its own files (the "temp/"
// folder of a single-report analysis).
#pragma once

#include <string>

namespace obleg::launcher {

struct FolderSetting {
  std::string currentFolder;  // the working folder
  std::string homeFolder;     // $HOME
  std::string tempFolder;     // $TMPDIR, or /tmp
  std::string programFolder;  // the folder of the running launcher
  std::string dataFolder;     // the user's data folder of the suite; empty when unknown
};

// The working folder with a trailing "/"; but a launcher started from the
// home or temporary folder (as a desktop menu does) or from its own program's
// folder (as a Start-menu shortcut does) works in the user's data folder, so
// that it scatters no files there and writes none among the programs, where
// an uninstall would take them. Without a data folder: the program's folder.
std::string baseFolder(const FolderSetting& setting);

// What the report folder field starts with: the working folder with a
// trailing "/", unless that is the program's folder: then `base`.
std::string startingReportFolder(const FolderSetting& setting, const std::string& base);

// `preferred` when the launcher can make its "temp" folder there; otherwise
// (an installed launcher started from the home folder lies in a system
// folder that users cannot write) `fallback`, created when missing.
std::string writableBaseFolder(const std::string& preferred, const std::string& fallback);

// `folder` with one trailing "/": added when missing, never doubled.
std::string withTrailingSeparator(std::string folder);

}  // namespace obleg::launcher
