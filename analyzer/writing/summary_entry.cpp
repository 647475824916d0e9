#include "analyzer/writing/summary_entry.h"

#include <string>

#include "analyzer/base/polish_literal.h"
#include "analyzer/reading/text_functions.h"
#include "analyzer/stats/arithmetic.h"
#include "analyzer/stats/vocabulary.h"
#include "analyzer/writing/page_format.h"
#include "analyzer/writing/page_frame.h"
#include "analyzer/writing/text_join.h"

namespace obleg {

namespace {

// Averages of the side block: rounded down, 0 for an empty side, written as
// real text (whole values print without a decimal point).
std::string average(int64_t sum, int64_t count) {
  return realText(static_cast<double>(floorDiv(sum, count)));
}

void writeSideBlock(OutputFile& page, const SiegeSide& side) {
  const int64_t n = side.fighterCount;
  const std::string_view perAverage = " , śr: "_cp1250;
  page.writeLine("<br>");
  page.writeLine(joinText({"<br>Podsumowanie klanu ", side.name}));
  page.writeLine(joinText({"<br>Zadane obrażenia: "_cp1250, intText(side.damage)}));
  page.writeLine(joinText({"<br>Suma zwinności: "_cp1250, intText(side.agilitySum), perAverage,
                           average(side.agilitySum, n)}));
  page.writeLine(joinText({"<br>Suma spostrzegawczości: "_cp1250, intText(side.perceptionSum),
                           perAverage, average(side.perceptionSum, n)}));
  page.writeLine(joinText({"<br>Suma pkt życia: "_cp1250, intText(side.life), perAverage,
                           average(side.life, n)}));
  page.writeLine(joinText({"<br>Suma poziomów: "_cp1250, intText(side.levelSum), perAverage,
                           average(side.levelSum, n)}));
  page.writeLine(joinText({"<br>Średnia celność: "_cp1250,
                           average(side.accuracySum, side.accuracyCount), "% / ",
                           average(side.accuracy2Sum, side.accuracy2Count), "%"}));
  page.writeLine(joinText({"<br>Ilość zawodników: "_cp1250, intText(n)}));
  page.writeLine("<br>Gracze z danej rasy ");
  for (int r = 0; r < kRaceCount; ++r) {
    page.writeLine(joinText({", ", races()[static_cast<size_t>(r)].displayName, ": ",
                             intText(side.raceCounts[static_cast<size_t>(r)])}));
  }
  page.writeLine("<br>Dmg z poszczególnych rodzajów broni: "_cp1250);
  for (int k = 1; k < kWeaponKindCount; ++k) {
    const GroupStats& g = side.weaponGroups[static_cast<size_t>(k)];
    page.writeLine(joinText({"<br>", weaponKindNames()[static_cast<size_t>(k)], ": ",
                             intText(g.damage), ", średnio: "_cp1250,
                             intText(floorDiv(g.damage, g.count))}));
  }
}

}  // namespace

bool writeSiegeEntry(const SiegeReport& siege, const OutputSet& outputs) {
  OutputFile page;
  if (!openPage(page, outputs.summaryPage, OutputFile::Mode::kAppend)) return false;
  const SiegeSide& side0 = siege.sides[0];
  const SiegeSide& side1 = siege.sides[1];

  const std::string_view wonBy = "<br><b>Oblężenie wygrał klan "_cp1250;
  page.writeLine("<div class='moj_nor'>");
  page.writeLine(joinText({"<br>Raport z oblężenia <a href='oblegi_"_cp1250, outputs.runNameText,
                           "/", beforeDot(siege.fileName), ".html'>'", side0.name, "' vs '",
                           side1.name, "'</a>, data rozegrania oblężenia: "_cp1250,
                           siege.date}));
  page.writeLine(joinText({"<br>Oblegający: '"_cp1250, firstParticipant(side0).name,
                           "', oblegany: '", firstParticipant(side1).name, "'"}));
  if (side0.won == 1) {
    page.writeLine(joinText({wonBy, side0.name, "</b>"}));
  } else if (side1.won == 1) {
    page.writeLine(joinText({wonBy, side1.name, "</b>"}));
  } else {
    page.writeLine("<br><b>Oblężenie zakończone remisem!</b>"_cp1250);
  }
  writeSideBlock(page, side0);
  writeSideBlock(page, side1);
  page.writeLine("<br><br></div>");
  page.writeLine("");
  return page.close();
}

}  // namespace obleg
