#include "analyzer/run/entry.h"

#include "analyzer/run/analysis_run.h"
#include "analyzer/run/chronicle_recording.h"
#include "analyzer/run/command_line.h"
#include "analyzer/run/report_folder.h"
#include "platform/codepage.h"
#include "platform/file_dialog.h"
#include "platform/file_system.h"
#include "platform/folder_lock.h"

namespace obleg::analyzer {

int runEntry(const std::vector<std::string>& args, platform::Console& console) {
  CommandLine commandLine = parseArguments(args, console);
  RunOptions& options = commandLine.options;
  std::string chosen = commandLine.folderText;
  if (chosen.empty()) chosen = platform::chooseFile("Wybierz katalog.", console);
  // Relative to where the program was started (an argument, or a path typed
  // at the console): the run is named after the folder even when it was given
  // as a bare "raporty".
  chosen = absoluteFolderText(chosen, platform::currentFolder());

  int exitCode = 0;
  if (chosen.empty()) {
    console.line("musisz wybrac katalog!");
    exitCode = 1;  // nothing was analysed
  } else {
    const ReportFolder folder = deriveReportFolder(chosen, console);
    if (!platform::isFolder(folder.path)) {
      // A run over nothing would still write its outputs somewhere and look
      // like success; say which folder is missing instead.
      console.line("Nie ma katalogu z raportami: '" +
                   platform::utf8ToIso(platform::utf8FromPath(folder.path)) + "'");
      exitCode = 1;
    } else {
      if (commandLine.argumentsRead == 0) askCommands(options, console);
      // Two runs writing one folder's outputs at once would mix them. A
      // second run (a second double-click, or the launcher while a console
      // run goes on) waits for the first: it then analyses the folder as the
      // first left it, reports added meanwhile included, and leaves a whole
      // output set, where a refusal would leave the launcher's user nothing.
      platform::FolderLock lock;
      if (!lock.take(folder.path, [&] {
            console.line("Inny program analizuje ten katalog, czekam az skonczy...");
            console.flush();
          })) {
        console.line(std::string("Nie mozna zablokowac katalogu z raportami (plik ") +
                     platform::kFolderLockName + "): '" +
                     platform::utf8ToIso(platform::utf8FromPath(folder.path)) + "'");
        exitCode = 1;
      } else {
        platform::DiskOutputFiles files;
        const chronicle::WarRecord war =
            runAnalysis(folder.path, folder.name, options, console, files);
        // The war's site is written whatever becomes of its record.
        if (!options.noChronicle && recordInChronicle(war, folder.path, console)) {
          writeChroniclePages(folder.path, console);
        }
        lock.release();
        // A file that could not be written was told on the console; the run
        // must not end as a success.
        if (console.failureNoted()) exitCode = 1;
      }
    }
  }
  console.line("");
  if (!options.noFinalPrompt) console.ask("Wcisnij Enter aby zakonczyc.");
  return exitCode;
}

}  // namespace obleg::analyzer
