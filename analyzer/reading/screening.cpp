#include "analyzer/reading/screening.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "analyzer/base/polish_literal.h"
#include "analyzer/base/report_bound.h"
#include "analyzer/base/text_functions.h"
#include "analyzer/base/vocabulary.h"
#include "platform/file_system.h"
#include "platform/guarded_file.h"
#include "platform/output_file.h"

namespace obleg::analyzer {

namespace {

uint64_t mix(uint64_t h, uint64_t value) {
  // splitmix64 finaliser over the running hash and the next value.
  uint64_t z = h ^ (value + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t dateHash(const std::string& date) {
  return mix(std::hash<std::string>{}(date), date.size());
}

// The key of the fingerprint index for one side: the date hash extended by
// the side's identities one at a time, so each prefix has its own key.
uint64_t extendKey(uint64_t key, int id) {
  return mix(key, static_cast<uint64_t>(static_cast<int64_t>(id)));
}

uint64_t sideKey(uint64_t date, const std::vector<int>& ids) {
  uint64_t key = date;
  for (const int id : ids) key = extendKey(key, id);
  return key;
}

std::vector<int> registryIds(const SiegeSide& side) {
  std::vector<int> ids;
  ids.reserve(side.fighters.size());
  for (const Participant& f : side.fighters) ids.push_back(f.registryIndex);
  return ids;
}

// A fingerprint matches when every card position of the report holds the same
// identity in it; positions beyond the fingerprint's own cards match nothing.
bool repeats(const SiegeFingerprint& fp, const std::string& date,
             const std::array<std::vector<int>, 2>& ids) {
  if (fp.date != date) return false;
  for (int s = 0; s < 2; ++s) {
    const std::vector<int>& own = fp.ids[s];
    if (ids[s].size() > own.size()) return false;
    for (size_t j = 0; j < ids[s].size(); ++j) {
      if (own[j] != ids[s][j]) return false;
    }
  }
  return true;
}

}  // namespace

bool isArenaReport(const SiegeReport& siege) { return mid(siege.title, 1, 11) == "Walka na Ar"; }

bool checkReportKind(SiegeReport& siege, const RunOptions& options, platform::Console& console) {
  siege.location = -1;
  const std::string_view kind = mid(siege.title, 1, 11);
  bool accepted = false;
  if (isArenaReport(siege)) {
    siege.locationText = from(siege.title, findFrom(siege.title, " - ") + 3);
    console.line("tekst: '" + siege.locationText + "'");
    const int location = locationOf(siege.locationText);
    if (location >= 0) {
      console.line(std::string("znalazłem lokacje nr: "_iso) + std::to_string(location));
      siege.location = location;
    }
    accepted = options.acceptArena;
  } else if (kind == "Oblężenie n"_iso) {
    accepted = options.acceptSieges;
  } else if (kind == "Raport z ek") {
    accepted = options.acceptExpeditions;
  }
  if (!accepted) {
    console.line(std::string("ZŁy raport: "_iso) + siege.fileName);
    console.line("");
  }
  return accepted;
}

void assignRaces(SiegeReport& siege) {
  for (SiegeSide& side : siege.sides) {
    for (Participant& fighter : side.fighters) fighter.race = raceOf(fighter.raceText);
  }
}

void registerParticipants(AnalysisRun& run) {
  for (SiegeSide& side : run.siege.sides) {
    for (Participant& fighter : side.fighters) {
      fighter.registryIndex = findOrAddPlayer(run, fighter.name, fighter.race, side.name);
    }
  }
}

int checkDuplicate(AnalysisRun& run, platform::Console& console) {
  const SiegeReport& siege = run.siege;
  const std::array<std::vector<int>, 2> ids = {registryIds(siege.sides[0]),
                                               registryIds(siege.sides[1])};
  // Look the report up by the side with more cards: its prefix narrows the
  // candidates most. Every true match is among them, in remembered order.
  const int by = ids[1].size() > ids[0].size() ? 1 : 0;
  const uint64_t key = sideKey(dateHash(siege.date), ids[by]);
  const auto found = run.fingerprintLookup[by].find(key);
  if (found == run.fingerprintLookup[by].end()) return -1;
  for (const int k : found->second) {
    const SiegeFingerprint& fp = run.fingerprints[static_cast<size_t>(k)];
    if (!repeats(fp, siege.date, ids)) continue;
    console.line("Zdublowany raport: " + siege.fileName + ", z " + std::to_string(k) + ", " +
                 fp.date);
    console.line("");
    return k;
  }
  return -1;
}

void rememberSiege(AnalysisRun& run, platform::Console& console) {
  const SiegeReport& siege = run.siege;
  SiegeFingerprint fp;
  fp.date = siege.date;
  for (int s = 0; s < 2; ++s) {
    fp.ids[s] = registryIds(siege.sides[s]);
    fp.counts[s] = siege.sides[s].fighterCount;
  }
  const int index = static_cast<int>(run.fingerprints.size());
  const uint64_t date = dateHash(fp.date);
  for (int s = 0; s < 2; ++s) {
    // Every prefix of the side is a key: a later report may hold only the
    // first cards of this one.
    uint64_t key = date;
    run.fingerprintLookup[s][key].push_back(index);
    for (const int id : fp.ids[s]) {
      key = extendKey(key, id);
      run.fingerprintLookup[s][key].push_back(index);
    }
  }
  run.fingerprints.push_back(std::move(fp));
  ++run.siegeCount;
  if (isMobSide(siege.sides[1])) {
    run.sawMobSiege = true;
    ++run.mobSiegeCount;
  }
  console.line("");
}

void dropReport(const OutputSet& outputs, const SiegeReport& siege) {
  if (!platform::isFolder(outputs.trashFolder)) return;
  const std::filesystem::path name = platform::pathFromUtf8(siege.fileSystemName);
  // The report's own bytes, never what a link leads to, and into a file of
  // the trash, never through a link planted there. The copy is kept for the
  // user beside the run's outputs, not one of them: a copy that fails leaves
  // the report where it was, untold.
  const platform::BoundedRead report =
      platform::readBoundedFile(outputs.folderPath / name, kMaxReportBytes);
  if (!report.bytes) return;
  platform::OutputFile copy;
  if (copy.open(outputs.trashFolder / name, platform::OutputFile::Mode::kCreate)) {
    copy.write(*report.bytes);
    (void)copy.close();
  }
}

}  // namespace obleg::analyzer
