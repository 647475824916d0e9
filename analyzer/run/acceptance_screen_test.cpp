#include "analyzer/run/acceptance_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace obleg::analyzer {
namespace {

using Verdict = AcceptanceScreen::Verdict;

// A report's head as the screen reads it: readable and of an accepted kind
// unless said otherwise, on `date`, with the named fighters on each side.
struct Head {
  std::string fileName;
  std::string date;
  std::vector<std::string> attackers;
  std::vector<std::string> defenders;
  bool accepted = true;
  bool readable = true;
};

ReportDraft draftOf(const Head& head) {
  ReportDraft draft;
  draft.fileSystemName = head.fileName;
  draft.fileName = head.fileName;
  if (head.readable) draft.text.emplace("text");
  draft.kindAccepted = head.accepted;
  draft.siege.date = head.date;
  for (int s = 0; s < 2; ++s) {
    draft.siege.sides[s].name = s == 0 ? "Napastnicy" : "Obrona";
    for (const std::string& name : s == 0 ? head.attackers : head.defenders) {
      Participant p;
      p.name = name;
      p.race = 0;
      addFighter(draft.siege, s, std::move(p));
    }
  }
  return draft;
}

// One folder's reports with what the run does with each: only a siege the
// run accepts whose files no earlier report of an accepted kind could name
// the same is left to its reader.
const std::vector<std::pair<Head, Verdict>>& folder() {
  static const std::vector<std::pair<Head, Verdict>> reports = {
      {{"a.htm", "2026-01-01", {"x", "y"}, {"z"}}, Verdict::kReaderWrites},
      {{"b.htm", "2026-01-01", {"x", "y"}, {"z"}, false}, Verdict::kRunWrites},  // kind refused
      {{"c.htm", "2026-01-01", {"x", "y"}, {"z"}}, Verdict::kRunWrites},         // duplicate of a
      {{"d.htm", "2026-01-01", {"x"}, {"z"}}, Verdict::kRunWrites},  // holds a's first cards
      {{"e.htm", "2026-01-02", {"x", "y"}, {"z"}}, Verdict::kReaderWrites},  // another day
      {{"A.html", "2026-01-03", {"q"}, {"r"}}, Verdict::kRunWrites},  // a's stem in other case
      {{"f.1.htm", "2026-01-04", {"q"}, {"r"}}, Verdict::kReaderWrites},
      {{"f.2.htm", "2026-01-05", {"q"}, {"r"}}, Verdict::kRunWrites},  // stem f again
      {{"\xc5\xbb.htm", "2026-01-06", {"q"}, {"r"}}, Verdict::kReaderWrites},
      {{"\xc5\xbc.htm", "2026-01-07", {"q"}, {"r"}}, Verdict::kRunWrites},  // the same in lower case
      {{"g.htm", "2026-01-08", {"q"}, {"r"}, true, false}, Verdict::kRunWrites},  // unreadable
      // An unreadable or refused report names no files: its stem stays free.
      {{"g.html", "2026-01-08", {"q"}, {"r"}}, Verdict::kReaderWrites},
      {{"b.html", "2026-01-09", {"q"}, {"r"}}, Verdict::kReaderWrites},
      // A duplicate's stem is taken all the same: the screen does not trust
      // its own verdict to name files.
      {{"c.html", "2026-01-10", {"q"}, {"r"}}, Verdict::kRunWrites},
  };
  return reports;
}

TEST(AcceptanceScreen, GivesTheRunsVerdictWhateverOrderTheHeadsComeIn) {
  const auto& reports = folder();
  for (const bool reversed : {false, true}) {
    AcceptanceScreen screen;
    std::vector<Verdict> verdicts(reports.size());
    std::vector<std::jthread> readers;
    for (size_t i = 0; i < reports.size(); ++i) {
      readers.emplace_back([&, i] { verdicts[i] = screen.await(i); });
    }
    for (size_t k = 0; k < reports.size(); ++k) {
      const size_t i = reversed ? reports.size() - 1 - k : k;
      screen.addHead(i, draftOf(reports[i].first));
    }
    readers.clear();
    for (size_t i = 0; i < reports.size(); ++i) {
      EXPECT_EQ(verdicts[i], reports[i].second) << reports[i].first.fileName;
    }
  }
}

// A report whose head never comes holds every later verdict until the run
// reaches it; then the later ones are the run's to write, as they are once
// the run finds a verdict it does not share.
TEST(AcceptanceScreen, StopsWhenAHeadIsMissingOrTheRunDisagrees) {
  const Head first{"a.htm", "2026-01-01", {"x"}, {"z"}};
  const Head second{"b.htm", "2026-01-02", {"x"}, {"z"}};
  const Head third{"c.htm", "2026-01-03", {"x"}, {"z"}};
  {
    AcceptanceScreen screen;
    screen.addHead(1, draftOf(second));
    Verdict later = Verdict::kReaderWrites;
    std::jthread reader([&] { later = screen.await(1); });
    screen.settle(0, true);  // the run committed report 0, whose head never came
    reader.join();
    EXPECT_EQ(later, Verdict::kRunWrites);
  }
  {
    AcceptanceScreen screen;
    screen.addHead(0, draftOf(first));
    screen.addHead(1, draftOf(second));
    EXPECT_EQ(screen.await(1), Verdict::kReaderWrites);
    screen.settle(0, true);
    screen.settle(1, false);  // the run dropped what the screen accepted
    screen.addHead(2, draftOf(third));
    EXPECT_EQ(screen.await(2), Verdict::kRunWrites);
  }
}

}  // namespace
}  // namespace obleg::analyzer
