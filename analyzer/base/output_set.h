// Names of everything one run writes, built from the report folder and the run
// name. Paths use the platform's separator; links inside pages use "/".
#pragma once

#include <filesystem>
#include <string>

namespace obleg::analyzer {

struct OutputSet {
  std::filesystem::path folderPath;  // the report folder
  std::string folderName;            // the run name as the file system spells it
  std::string runNameText;           // the run name as page and console text (ISO-8859-2)

  std::filesystem::path summaryPage;    // raport_<name>.html
  std::filesystem::path fighterFolder;  // gracze_<name>
  std::filesystem::path siegeFolder;    // oblegi_<name>
  std::filesystem::path otherFolder;    // inne_<name>
  std::filesystem::path clanPage;       // inne_<name>/klany.html
  std::filesystem::path perceptionLog;  // inne_<name>/spos.txt
  std::filesystem::path replayFolder;   // graficzne_<name>
  std::filesystem::path styleSheet;     // styl1.css
  std::filesystem::path csvTable;       // tabela_<name>.csv
  std::filesystem::path jsonData;       // dane_<name>.json
  std::filesystem::path trashFolder;    // ../trash beside the report folder
};

// `folderPath` is the report folder, `folderName` its last component as the
// file system spells it (UTF-8 on Linux).
OutputSet makeOutputSet(const std::filesystem::path& folderPath, const std::string& folderName);

}  // namespace obleg::analyzer
