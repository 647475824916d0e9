// Which reports the run will accept, settled ahead of the run so that a
// reading thread can write its own siege's files (replay file, replay page,
// siege page) instead of handing them to the run's thread.
//
// The run accepts a report by its kind and then by the duplicate screen,
// which compares the registry identities of its participants with those of
// the sieges accepted before it. The screen repeats those steps on a registry
// of its own, in report order, as the heads come in from the reading threads:
// the same functions on the same heads in the same order. Its identities may
// be numbered otherwise than the run's (folding a siege into the run may add
// entries of its own), but two participants share one exactly when they do
// in the run, so the verdicts are the run's.
//
// A siege's own files are named after its report's file name up to the
// first dot. A report sharing that stem (compared without regard to case,
// as some file systems do) with an earlier report of an accepted kind is
// left to the run, so that of two such reports the later one's files are
// written last, as in report order.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "analyzer/base/records.h"
#include "analyzer/run/report_draft.h"

namespace obleg::analyzer {

class AcceptanceScreen {
 public:
  enum class Verdict {
    kReaderWrites,  // accepted, and its reader may write its own files
    kRunWrites,     // dropped, or left to the run in its turn
  };

  AcceptanceScreen();

  // The report's head, once read (its draft with or without a text). On any
  // thread, once per report.
  void addHead(size_t index, const ReportDraft& draft);
  // Waits until the screen has reached the report (every report up to it
  // has its head in) or has stopped.
  Verdict await(size_t index);
  // On the run's thread once it has committed the report, whether it
  // accepted it. Should the screen not have reached it (its reader failed
  // before the head was in) or have found otherwise, the screen stops.
  void settle(size_t index, bool accepted);
  // Every verdict not given yet is kRunWrites, and waiting ends.
  void stop();

 private:
  struct Entry {
    bool readable = false;  // read, and of a kind the run accepts
    std::string stem;
    SiegeReport head;  // sides, names, races and date
  };
  // Screens the reports in order as far as their heads are in.
  void advance();

  std::mutex mutex_;
  std::condition_variable reached_;
  AnalysisRun registry_;  // the screen's own registry and fingerprints
  std::map<size_t, Entry> entries_;  // heads in, not screened yet
  std::vector<Verdict> verdicts_;    // reports screened so far, in order
  std::vector<bool> acceptedAt_;     // whether each of them was accepted
  std::unordered_set<std::string> stems_;  // of readable reports of an accepted kind so far
  bool stopped_ = false;
};

}  // namespace obleg::analyzer
