/*
 * Records a finished war in the chronicle database kept in the folder that holds the war folder,
 * then writes the chronicle's pages from that database, telling each outcome on the console.
 * recordInChronicle opens the store, records the war and tells how many sieges were saved. A
 * ChronicleError at any step is told as two lines: the path, then an indented reason.
 * writeChroniclePages builds the site from the same database file, printing its notes, and notes a
 * failure when the site is not written.
 */
#include "analyzer/run/chronicle_recording.h"

#include <string>
#include <string_view>

#include "analyzer/base/number_text.h"
#include "analyzer/base/polish_literal.h"
#include "analyzer/run/path_problem.h"
#include "chronicle/site/chronicle_site.h"
#include "chronicle/store/chronicle_store.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/guarded_file.h"

namespace obleg::analyzer {

namespace {

std::string_view reasonText(chronicle::ChronicleProblem problem) {
  using chronicle::ChronicleProblem;
  // Each problem has its own reason; a value outside these cases falls through to an empty reason,
  // so only the indent is printed.
  switch (problem) {
    case ChronicleProblem::kCannotOpen: return "nie można otworzyć ani utworzyć pliku"_iso;
    case ChronicleProblem::kNotChronicle:
      return "plik nie jest bazą kroniki i zostaje nietknięty"_iso;
    case ChronicleProblem::kDamaged: return "baza jest uszkodzona i zostaje nietknięta"_iso;
    case ChronicleProblem::kNewerVersion:
      return "bazę zapisała nowsza wersja programu; zostaje nietknięta"_iso;
    case ChronicleProblem::kBusy: return "inny program zbyt długo trzyma bazę"_iso;
    case ChronicleProblem::kWriteFailed: return "błąd zapisu, baza zostaje bez tej wojny"_iso;
  }
  return {};
}

void tellProblem(platform::Console& console, const std::filesystem::path& file,
                 chronicle::ChronicleProblem problem, const std::string& detail) {
  reportPathProblem(console, "Kronika: nie można zapisać wojny do bazy"_iso, file);
  // The reason goes under the path line, indented two spaces; a non-empty detail is turned from
  // UTF-8 to ISO and added in brackets.
  std::string reason = "  ";
  reason += reasonText(problem);
  if (!detail.empty()) reason += " (" + platform::utf8ToIso(detail) + ")";
  console.line(reason);
}

}  // namespace

bool recordInChronicle(const chronicle::WarRecord& war, const std::filesystem::path& warFolder,
                       platform::Console& console, std::chrono::milliseconds busyWait) {
  const std::filesystem::path holder = warFolder.parent_path();
  // `named` keeps the holder folder as given and is used in every message, while `file`, built
  // from the resolved folder, is the one actually opened.
  const std::filesystem::path named = holder / platform::pathFromUtf8(chronicle::kChronicleFileName);
  if (war.war.empty()) {
    // With no war name the store is never opened; this is told as `kCannotOpen` with a fixed
    // detail.
    tellProblem(console, named, chronicle::ChronicleProblem::kCannotOpen, "no war folder name");
    return false;
  }
  // The archive folder may well be a link (to a shared folder, say): it is
  // resolved here, and the database is then opened without following any
  // link, so one planted in the database's own place is refused.
  const std::filesystem::path resolved = platform::withoutFinalLink(holder);
  const std::filesystem::path file = resolved / platform::pathFromUtf8(chronicle::kChronicleFileName);
  try {
    chronicle::ChronicleOpening opening;
    opening.busyWait = busyWait;
    opening.onWait = [&console] {
      console.line("Kronika: inny program zapisuje kronikę, czekam..."_iso);
      console.flush();
    };
    // Opening waits up to `busyWait` while another program holds the database, calling `onWait` to
    // tell the user; a failure in opening or recording lands in the catch below.
    chronicle::ChronicleStore store = chronicle::ChronicleStore::open(file, opening);
    const chronicle::RecordedWar recorded = store.recordWar(war);
    std::string told = "Kronika: zapisano w '";
    told += platform::utf8ToIso(platform::utf8FromPath(named));
    told += "' (oblężeń: "_iso;
    told += intText(static_cast<int64_t>(recorded.sieges)) + ")";
    console.line(told);
    return true;
  } catch (const chronicle::ChronicleError& failure) {
    tellProblem(console, named, failure.problem(), failure.what());
    return false;
  }
}

void writeChroniclePages(const std::filesystem::path& warFolder, platform::Console& console) {
  const std::filesystem::path holder = platform::withoutFinalLink(warFolder.parent_path());
  const chronicle::ChronicleSiteResult site = chronicle::writeChronicleSite(
      holder / platform::pathFromUtf8(chronicle::kChronicleFileName));
  for (const std::string& note : site.notes) console.line(platform::utf8ToIso(note));
  // The notes are printed either way; only a failed site marks the run as failed.
  if (site.written) {
    // Shown as the recording line shows the database: beside the war folder
    // as it was given.
    const std::filesystem::path shown = warFolder.parent_path() / site.page.filename();
    console.line("Kronika: strony w '" + platform::utf8ToIso(platform::utf8FromPath(shown)) + "'");
  } else {
    console.line(platform::utf8ToIso(site.problem));
    console.noteFailure();
  }
}

}  // namespace obleg::analyzer
