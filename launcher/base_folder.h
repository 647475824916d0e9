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
};

// The working folder with a trailing "/"; but a launcher started from the home
// or temporary folder (as a desktop menu does) works beside its own program
// instead, so that it does not scatter files there.
std::string baseFolder(const FolderSetting& setting);

// `preferred` when the launcher can make its "temp" folder there; otherwise
// (an installed launcher started from the home folder lies in a system
// folder that users cannot write) `fallback`, created when missing.
std::string writableBaseFolder(const std::string& preferred, const std::string& fallback);

// `folder` with one trailing "/": added when missing, never doubled.
std::string withTrailingSeparator(std::string folder);

}  // namespace obleg::launcher
