/*
 * Decides in report order whether each report's reader may write its siege's files, by repeating
 * registration and the duplicate check on a private registry. addHead stores a head under the
 * mutex and calls advance, which screens consecutive indices for as long as their heads are
 * present. await blocks on reached_ until its index has a verdict or the screen stops. settle
 * compares the run's real outcome with the screen's and stops the screen on any mismatch. All
 * shared state is read and written only under mutex_.
 */
#include "analyzer/run/acceptance_screen.h"

#include <optional>
#include <string_view>
#include <utility>

#include "analyzer/base/text_functions.h"
#include "analyzer/reading/screening.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace obleg::analyzer {

namespace {

// Takes whatever the screening functions tell, and keeps none of it.
class QuietConsole : public platform::Console {
 public:
  // Gives no answer to any question, so the screening calls never wait on a user.
  void line(std::string_view) override {}
  std::optional<std::string> ask(std::string_view) override { return std::nullopt; }
};

// What the registry and the duplicate screen read of a siege.
SiegeReport registryView(const SiegeReport& siege) {
  // Copies only date, file name, side names and each fighter's name and race, which is what
  // registration and duplicate checks read here.
  SiegeReport view;
  view.date = siege.date;
  view.fileName = siege.fileName;
  for (size_t s = 0; s < siege.sides.size(); ++s) {
    view.sides[s].name = siege.sides[s].name;
    for (const Participant& fighter : siege.sides[s].fighters) {
      Participant p;
      p.name = fighter.name;
      p.race = fighter.race;
      view.sides[s].fighters.push_back(std::move(p));
    }
  }
  return view;
}

// The part of the name the siege's own files are named after, with ASCII
// letters in one case and each run of other characters as one mark: names
// that differ in case alone, in any script, share a key.
std::string stemKey(const std::string& fileSystemName) {
  // Only the file name up to the first dot counts: "A.html" gives "a" and "f.1.htm" gives "f".
  // "Ż.htm" and "ż.htm" differ only in non-ASCII bytes, so each gives one 0x80 mark and both share
  // a key.
  const std::string fileName =
      platform::utf8FromPath(platform::pathFromUtf8(fileSystemName).filename());
  std::string key;
  bool inRun = false;
  for (const char c : beforeDot(fileName)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      if (!inRun) key.push_back('\x80');
      inRun = true;
      continue;
    }
    inRun = false;
    key.push_back(byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : c);
  }
  return key;
}

}  // namespace

AcceptanceScreen::AcceptanceScreen() { initRun(registry_); }

void AcceptanceScreen::addHead(size_t index, const ReportDraft& draft) {
  const bool readable = draft.text.has_value() && draft.kindAccepted;
  // An unreadable or refused report keeps an empty head and stem, which never enter stems_.
  SiegeReport head = readable ? registryView(draft.siege) : SiegeReport();
  std::string stem = readable ? stemKey(draft.fileSystemName) : std::string();
  // The copies are built before the lock is taken, which keeps the time under the lock short.
  std::lock_guard lock(mutex_);
  Entry& entry = entries_[index];
  entry.readable = readable;
  entry.stem = std::move(stem);
  entry.head = std::move(head);
  advance();
}

void AcceptanceScreen::advance() {
  QuietConsole quiet;
  // Remembers how many verdicts existed, so waiters are woken only when new ones were added.
  const size_t screened = verdicts_.size();
  while (!stopped_) {
    // The next index to screen is always the verdict count, so a missing head halts the loop and
    // holds every later verdict.
    const auto it = entries_.find(verdicts_.size());
    if (it == entries_.end()) break;
    Entry& entry = it->second;
    bool accepted = false;
    bool ownName = false;
    if (entry.readable) {
      registry_.siege = std::move(entry.head);
      registerParticipants(registry_);
      if (checkDuplicate(registry_, quiet) < 0) {
        rememberSiege(registry_, quiet);
        accepted = true;
      }
      // The stem is taken even when the report is a duplicate, so a later report with the same
      // stem is left to the run.
      ownName = stems_.insert(std::move(entry.stem)).second;
    }
    verdicts_.push_back(accepted && ownName ? Verdict::kReaderWrites : Verdict::kRunWrites);
    acceptedAt_.push_back(accepted);
    entries_.erase(it);
  }
  if (verdicts_.size() > screened) reached_.notify_all();
}

AcceptanceScreen::Verdict AcceptanceScreen::await(size_t index) {
  std::unique_lock lock(mutex_);
  // The predicate rechecks the condition after every wakeup; after stop, an index not yet reached
  // gets kRunWrites.
  reached_.wait(lock, [&] { return stopped_ || index < verdicts_.size(); });
  return index < verdicts_.size() ? verdicts_[index] : Verdict::kRunWrites;
}

void AcceptanceScreen::settle(size_t index, bool accepted) {
  bool agrees = false;
  {
    std::lock_guard lock(mutex_);
    // An index the screen never reached counts as disagreement. stop() is called after the lock is
    // released because it locks the mutex itself.
    agrees = stopped_ || (index < verdicts_.size() && acceptedAt_[index] == accepted);
  }
  if (!agrees) stop();
}

void AcceptanceScreen::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  reached_.notify_all();
}

}  // namespace obleg::analyzer
