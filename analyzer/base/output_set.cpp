/*
 * Derives every output path of a run from the report folder and the run name. Each named entry is
 * a fixed prefix joined to the run name inside the folder, and the clan page and perception log go
 * into the "inne_" folder.
 */
#include "analyzer/base/output_set.h"

#include "platform/codepage.h"
#include "platform/file_system.h"

namespace obleg::analyzer {

OutputSet makeOutputSet(const std::filesystem::path& folderPath, const std::string& folderName) {
  OutputSet set;
  set.folderPath = folderPath;
  set.folderName = folderName;
  // Paths keep the file system's spelling of the name; only this page and console copy is
  // converted.
  set.runNameText = platform::utf8ToIso(folderName);
  auto inFolder = [&](const std::string& piece) {
    // Plain concatenation, as the run name may be empty ("raport_.html").
    return folderPath / platform::pathFromUtf8(piece + folderName);
  };
  set.summaryPage = inFolder("raport_");
  // The extension is joined with += so it extends the last component instead of adding a new one,
  // giving raport_<name>.html.
  set.summaryPage += ".html";
  set.fighterFolder = inFolder("gracze_");
  set.siegeFolder = inFolder("oblegi_");
  set.otherFolder = inFolder("inne_");
  set.clanPage = set.otherFolder / "klany.html";
  set.perceptionLog = set.otherFolder / "spos.txt";
  set.replayFolder = inFolder("graficzne_");
  set.styleSheet = folderPath / "styl1.css";
  set.csvTable = inFolder("tabela_");
  set.csvTable += ".csv";
  set.jsonData = inFolder("dane_");
  set.jsonData += ".json";
  set.trashFolder = folderPath / ".." / "trash";
  return set;
}

}  // namespace obleg::analyzer
