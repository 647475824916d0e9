// Writes plausible report pages of our own (UTF-8, as players save them) for
// examples, tests and benchmarks. Every page is determined by its options.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace obleg::generator {

// A participant whose nick is given, spelt as the page spells it (markup,
// character references and all), with the race index (0-4) of its card.
struct GivenFighter {
  std::string nick;
  int race = 0;
};

// The code page a page is saved in. Characters it lacks are written as
// decimal references "&#N;".
enum class PageEncoding { kUtf8, kWindows1250, kIso88592 };

struct SiegeOptions {
  uint64_t seed = 1;
  bool large = false;        // 30-46 fighters a side and 15-30 rounds
  // Above 0: the number of fighters a side (at most what the clan or the
  // monsters field) and of rounds, in place of those `large` draws. Fighters
  // of a long log are tougher, so that most of them last it.
  int64_t fightersPerSide = 0;
  int64_t rounds = 0;
  bool againstMobs = false;  // the defending side is monsters
  std::string title;         // empty: a siege title drawn from the seed
  // Given clan names and first fighters of each side, spelt as the page
  // spells them; empty: drawn from the seed.
  std::string clans[2];
  std::vector<GivenFighter> fighters[2];
  PageEncoding encoding = PageEncoding::kUtf8;
};

// A complete report page: header, both card lists, the combat log with every
// kind of event, and a result table consistent with the log.
std::string siegePage(const SiegeOptions& options);
// An HTML page that is not a report.
std::string nonReportPage(uint64_t seed);

struct NamedPage {
  std::string fileName;
  std::string content;
};
// The bundled example reports: sieges (one against monsters), an arena
// report, a second copy of an earlier report under another number and a page
// that is not a report.
std::vector<NamedPage> examplePages();
// Pages whose names are chosen by an attacker: markup and script in clan
// names and nicks, a formula, quotes, references, empty nicks, letters
// beyond Polish in UTF-8, Windows-1250 and ISO-8859-2 pages, and a file name
// that would break out of a link.
std::vector<NamedPage> hostilePages();

}  // namespace obleg::generator
