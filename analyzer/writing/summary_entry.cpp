/*
 * Builds the summary page's HTML entry for one siege and appends it to that page. siegeEntryText
 * assembles the entry in memory, one CR LF line at a time: a link to the siege's own page, the
 * date, the first participant of each side, the outcome, then one statistics block per side from
 * writeSideBlock. The finished text is recoded once, as a whole, and writeSiegeEntry hands it to
 * the output files.
 */
#include "analyzer/writing/summary_entry.h"

#include <string>

#include "analyzer/base/polish_literal.h"
#include "analyzer/base/report_text.h"
#include "analyzer/base/text_functions.h"
#include "analyzer/base/arithmetic.h"
#include "analyzer/base/vocabulary.h"
#include "analyzer/writing/page_format.h"
#include "analyzer/writing/page_frame.h"
#include "analyzer/writing/siege_writer.h"
#include "analyzer/writing/text_join.h"

namespace obleg::analyzer {

namespace {

// Averages of the side block: rounded down, 0 for an empty side, written as
// real text (whole values print without a decimal point).
std::string average(int64_t sum, int64_t count) {
  // For example, a sum of 7 over 2 fighters gives floorDiv 3, printed as "3".
  return realText(static_cast<double>(floorDiv(sum, count)));
}

void writeSideBlock(std::string& page, const SiegeSide& side) {
  // The fighter count is the divisor for every per-side average except accuracy, which keeps its
  // own counts.
  const int64_t n = side.fighterCount;
  const std::string_view perAverage = " , śr: "_cp1250;
  appendLine(page, "<br>");
  appendLine(page, joinText({"<br>Podsumowanie klanu ", htmlText(side.name)}));
  appendLine(page, joinText({"<br>Zadane obrażenia: "_cp1250, intText(side.damage)}));
  appendLine(page, joinText({"<br>Suma zwinności: "_cp1250, intText(side.agilitySum), perAverage,
                             average(side.agilitySum, n)}));
  appendLine(page, joinText({"<br>Suma spostrzegawczości: "_cp1250, intText(side.perceptionSum),
                             perAverage, average(side.perceptionSum, n)}));
  appendLine(page, joinText({"<br>Suma pkt życia: "_cp1250, intText(side.life), perAverage,
                             average(side.life, n)}));
  appendLine(page, joinText({"<br>Suma poziomów: "_cp1250, intText(side.levelSum), perAverage,
                             average(side.levelSum, n)}));
  // Both accuracy figures are averaged over their own counts rather than the fighter count.
  appendLine(
      page, joinText({"<br>Średnia celność: "_cp1250, average(side.accuracySum, side.accuracyCount),
                      "% / ", average(side.accuracy2Sum, side.accuracy2Count), "%"}));
  appendLine(page, joinText({"<br>Ilość zawodników: "_cp1250, intText(n)}));
  appendLine(page, "<br>Gracze z danej rasy ");
  // Writes one ", name: count" line per race, in the order of races().
  for (int r = 0; r < kRaceCount; ++r) {
    appendLine(page, joinText({", ", races()[static_cast<size_t>(r)].displayName, ": ",
                               intText(side.raceCounts[static_cast<size_t>(r)])}));
  }
  appendLine(page, "<br>Dmg z poszczególnych rodzajów broni: "_cp1250);
  // Kind 0 gets no line. Each group's average is its damage floor-divided by the group's own
  // count.
  for (int k = 1; k < kWeaponKindCount; ++k) {
    const GroupStats& g = side.weaponGroups[static_cast<size_t>(k)];
    appendLine(page,
               joinText({"<br>", weaponKindNames()[static_cast<size_t>(k)], ": ", intText(g.damage),
                         ", średnio: "_cp1250, intText(floorDiv(g.damage, g.count))}));
  }
}

}  // namespace

std::string siegeEntryText(const SiegeReport& siege, const OutputSet& outputs) {
  std::string page;
  const SiegeSide& side0 = siege.sides[0];
  const SiegeSide& side1 = siege.sides[1];

  const std::string_view wonBy = "<br><b>Oblężenie wygrał klan "_cp1250;
  appendLine(page, "<div class='moj_nor'>");
  const std::string name0 = htmlText(side0.name);
  const std::string name1 = htmlText(side1.name);
  appendLine(page, joinText({"<br>Raport z oblężenia <a href='oblegi_"_cp1250, outputs.runNameText,
                             "/", siegePageHref(siege), ".html'>'", name0, "' vs '", name1,
                             "'</a>, data rozegrania oblężenia: "_cp1250, htmlText(siege.date)}));
  appendLine(page, joinText({"<br>Oblegający: '"_cp1250, htmlText(firstParticipant(side0).name),
                             "', oblegany: '", htmlText(firstParticipant(side1).name), "'"}));
  // Side 0 is checked first, so it is named if both flags are 1. When neither flag is 1, the entry
  // reports a draw.
  if (side0.won == 1) {
    appendLine(page, joinText({wonBy, name0, "</b>"}));
  } else if (side1.won == 1) {
    appendLine(page, joinText({wonBy, name1, "</b>"}));
  } else {
    appendLine(page, "<br><b>Oblężenie zakończone remisem!</b>"_cp1250);
  }
  writeSideBlock(page, side0);
  writeSideBlock(page, side1);
  appendLine(page, "<br><br></div>");
  appendLine(page, "");
  // The whole entry is recoded in one pass, after the literals and the names have all been joined.
  recodePageText(page);
  return page;
}

bool writeSiegeEntry(platform::OutputFiles& files, const SiegeReport& siege,
                     const OutputSet& outputs) {
  // The entry is appended, so the page must already exist; writeSummaryHead creates it. Entries
  // follow one another in call order.
  return files.appendToFile(outputs.summaryPage, siegeEntryText(siege, outputs));
}

}  // namespace obleg::analyzer
