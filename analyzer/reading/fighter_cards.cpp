#include "analyzer/reading/fighter_cards.h"

#include "analyzer/base/report_text.h"
#include "analyzer/base/text_functions.h"

namespace obleg::analyzer {

namespace {

constexpr std::string_view kCardMarker = "return overlib";
constexpr std::string_view kEndOfList[2] = {"amblist rll flr", "</div>"};

// Moves the working text to one character past the start of its first "</b>"
// so that the next label is searched after the value just read.
void cutPastValue(std::string_view& text) {
  const int64_t close = findFrom(text, "</b>");
  if (close > 0) text = from(text, close + 1);
}

std::string_view cardValue(std::string_view& text, std::string_view label, int64_t maxLength) {
  const std::string_view value = between(text, label, "<b>", "</b>", maxLength);
  cutPastValue(text);
  return value;
}

}  // namespace

Participant parseFighterCard(std::string_view& line) {
  Participant f;
  assignDecodedReportText(f.raceText, cardValue(line, "RASA: ", 25));
  assignDecodedReportText(f.sex, cardValue(line, ": ", 20));
  f.level = readInt(cardValue(line, "Poziom: ", 5));
  f.defence = readInt(cardValue(line, "Obrona: ", 5));
  f.cardLife = readInt(cardValue(line, "YCIA: ", 7));
  f.agility = readInt(cardValue(line, "ZWINNO", 5));
  f.resistance = readInt(cardValue(line, "ODPORNO", 5));
  f.perception = readInt(cardValue(line, "SPOSTRZEGAWCZO", 5));
  std::string_view name = betweenReportText(line, "CAPTION,", "'", "');", 25);
  // A bracketed suffix goes, with the character before the bracket.
  const int64_t paren = findFrom(name, "(");
  if (paren > 1) name = mid(name, 1, paren - 2);
  assignDecodedReportText(f.name, name);
  // The log and the result table are searched for the nick as the report spells it.
  if (f.name != name) f.reportName = name;
  const int64_t quote = findFrom(line, "'");
  if (quote > 0) line = from(line, quote + 1);
  return f;
}

void readFighterLists(LineReader& reader, SiegeReport& siege) {
  for (int side = 0; side < 2; ++side) {
    while (true) {
      std::string_view line = reader.readLine();
      if (findFrom(line, kCardMarker) > 0) addFighter(siege, side, parseFighterCard(line));
      if (findFrom(line, kEndOfList[side]) > 0 || reader.atEnd()) break;
    }
  }
}

}  // namespace obleg::analyzer
