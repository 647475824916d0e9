/*
 * Checks the single-pass EventLine cuts against an oracle that searches each text in the whole
 * line with the general text functions, one marker search after another. scanned runs
 * EventLine::scan and cutEvent and maps the parsed verbs back to two letters, searched cuts the
 * same texts directly, and comparable reduces the oracle's letters to those the parser tells
 * apart, so the two EventTexts compare with ==. The lines cover well-formed events, hostile names,
 * damaged markup, more bold items than the pass notes, and every prefix, suffix and one-byte
 * deletion of each line.
 */
#include "analyzer/reading/event_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "analyzer/base/polish_literal.h"
#include "analyzer/base/report_text.h"
#include "analyzer/base/text_functions.h"
#include "analyzer/reading/combat_log.h"

namespace obleg::analyzer {
namespace {

// Every text of an event line that the log's reading depends on.
struct EventTexts {
  bool isEvent = false, isDiv = false, endsLog = false;
  // Verb and outcome hold two letters, or "?" when they are not letters the parser tells apart.
  std::string text, className, actor, target, verb, weapon, healed, amount, outcome;
  bool operator==(const EventTexts&) const = default;
};

// Bools print as 0 or 1 in the order event, div, end, and each text is bracketed so that empty and
// blank texts show in a failure.
std::ostream& operator<<(std::ostream& out, const EventTexts& t) {
  return out << t.isEvent << t.isDiv << t.endsLog << " text[" << t.text << "] class[" << t.className
             << "] actor[" << t.actor << "] target[" << t.target << "] verb[" << t.verb
             << "] weapon[" << t.weapon << "] healed[" << t.healed << "] amount[" << t.amount
             << "] outcome[" << t.outcome << "]";
}

// Two letters from the word's start are what verbs and outcomes are told apart by: "atakuje" gives
// "at" and "zadaje" gives "za".
std::string twoLetters(std::string_view word) { return std::string(mid(word, 1, 2)); }

// The oracle: each text searched for in the whole line with the general
// marker functions, one search after the other, as the log was read before
// the single pass.
EventTexts searched(std::string_view line) {
  EventTexts t;
  // Each test needs a result above zero, and all three can hold on one line, as the "WYNIK
  // STARCIA" line among eventLines shows.
  t.isEvent = findFrom(line, "<li class=") > 0;
  t.isDiv = findFrom(line, "<div class=") > 0;
  t.endsLog = findFrom(line, "WYNIK STARCIA") > 0;
  const int64_t open = findFrom(line, ">");
  // For "<li class=ko><b>Dana</b> kona</li>" this is "<b>Dana</b> kona": everything after the
  // first ">" less the closing "</li>".
  t.text = mid(line, open + 1, static_cast<int64_t>(line.size()) - 5 - open);
  t.className = between(line, "<li class", "=", ">", 25);
  t.actor = beforeParen(betweenReportText(line, "<li class", "><b>", "</b>", 25));
  t.target = beforeParen(betweenReportText(line, "</b>,", ", <b>", "</b>", 25));
  // Up to 15 bytes after the first "</b> ", ending before " <b>": "zadaje <b>cios" gives "zadaje",
  // and "kona</li>", with no " <b>", is kept whole; either way only two letters are kept.
  const std::string verb = twoLetters(between(line, "<b>", "</b> ", " <b>", 15));
  t.verb = verb;
  const bool attack = verb == "at" || verb == "za";
  // A critical attack names its blow in a bold item of its own, so the weapon is cut after the
  // second " <b>": in the crit line "cios krytyczny" is passed over and "Kusza" is taken, ending
  // at "</b>,".
  t.weapon = verb == "za" ? between(line, " <b>", " <b>", "</b>,", 75)
                          : between(line, "</b>", " <b>", "</b>,", attack ? 75 : 30);
  // Five bytes after "</b> o" and "<b>": "50</b>" yields "50</b", because the "</b>" would need
  // bytes three to six and so is not wholly inside them.
  if (!attack && t.className == "heal") t.healed = between(line, "</b> o", "<b>", "</b>", 5);
  // Amount and outcome are searched only from the first ", " on, so a bold item before it cannot
  // be taken for them.
  const std::string_view outcome = from(line, findFrom(line, ", ") + 1);
  // In the crit line "za <b>300</b>" yields "300</": five bytes, with the end marker not fitting
  // inside them.
  t.amount = between(outcome, "</b>", "za <b>", "</b>", 5);
  t.outcome = twoLetters(between(outcome, "<b>", "</b> ", " <b>", 25));
  return t;
}

// Maps the parser's verb back to the oracle's letters; a verb the parser does not tell apart shows
// as "?".
std::string verbLetters(EventVerb verb) {
  switch (verb) {
    case EventVerb::kAttack: return "at";
    case EventVerb::kCriticalAttack: return "za";
    case EventVerb::kKnockOut: return "ko";
    case EventVerb::kOther: break;
  }
  return "?";
}

// The same mapping for outcomes, so "zostaje", "unika" and "wykonuje" compare by their first two
// letters.
std::string outcomeLetters(OutcomeVerb verb) {
  switch (verb) {
    case OutcomeVerb::kHit: return "zo";
    case OutcomeVerb::kMiss: return "un";
    case OutcomeVerb::kDodge: return "wy";
    case OutcomeVerb::kOther: break;
  }
  return "?";
}

// Cuts through the single pass: scan notes the markers once, and cutEvent reads every text from
// those notes.
EventTexts scanned(std::string_view line) {
  EventLine scan;
  scan.scan(line);
  const CombatEvent e = cutEvent(scan);
  EventTexts t;
  t.isEvent = scan.isEvent();
  t.isDiv = scan.isDiv();
  t.endsLog = scan.endsLog();
  t.text = e.text;
  t.className = e.className;
  t.actor = e.actorName;
  t.target = e.targetName;
  t.verb = verbLetters(e.verb);
  t.weapon = e.weaponText;
  t.healed = e.healedText;
  t.amount = e.amountText;
  t.outcome = outcomeLetters(e.outcomeVerb);
  return t;
}

// The scan only sees letters the parser tells apart: the oracle's first two
// letters are mapped the same way.
EventTexts comparable(EventTexts t) {
  // Letters such as "le" of "leczy" or "od" of "odzyskuje" become "?", as EventVerb::kOther and
  // OutcomeVerb::kOther print.
  const std::string verbs[] = {"at", "za", "ko"};
  if (std::find(std::begin(verbs), std::end(verbs), t.verb) == std::end(verbs)) t.verb = "?";
  const std::string outcomes[] = {"zo", "un", "wy"};
  if (std::find(std::begin(outcomes), std::end(outcomes), t.outcome) == std::end(outcomes)) {
    t.outcome = "?";
  }
  return t;
}

std::string repeated(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Built once on first call and shared by every test; the last lines, a nearly complete end marker,
// a lone ">" and the empty line, probe the edges of a line.
const std::vector<std::string>& eventLines() {
  static const std::vector<std::string> lines = {
      // Every kind of event as the log writes it.
      std::string("<li class=atkHit><b>Ares</b> atakuje <b>Miecz</b>, <b>Cyryl</b> zostaje "
                  "trafiony za <b>120</b> obrażeń</li>"_iso),
      std::string("<li class=defHit><b>Bora (Wilki)</b> zadaje <b>cios krytyczny</b> "
                  "<b>Kusza</b>, <b>Dana (Kruki)</b> zostaje trafiony za <b>300</b> "
                  "obrażeń</li>"_iso),
      "<li class=atkHit><b>Cyryl</b> atakuje <b>Halabarda</b>, <b>Ares</b> unika ciosu</li>",
      std::string("<li class=defHit><b>Dana</b> atakuje <b>Glock</b>, <b>Bora</b> wykonuje "
                  "serię zwodów i unika</li>"_iso),
      std::string("<li class=heal><b>Dana</b> leczy <b>Apteczka</b>, <b>Dana</b> odzyskuje o "
                  "<b>50</b> pkt życia</li>"_iso),
      "<li class=ko><b>Dana</b> kona</li>",
      "<li class=info><b>Hydra</b> ryczy</li>",
      // Names and weapons with references, parentheses, commas and markup.
      std::string("<li class=atkHit><b>&lt;svg onload=write`PWN`&gt;</b> atakuje <b>Miecz "
                  "&amp; tarcza</b>, <b>&#321;ucja (Kruki)</b> zostaje trafiony za <b>7</b> "
                  "obrażeń</li>"_iso),
      "<li class=atkHit><b>A, B</b> atakuje <b>x</b>, <b>za <b>C</b> zostaje trafiony za "
      "<b>9</b></li>",
      std::string("<li class=\"atkHit\" id=x><b>A</b> atakuje <b>Topór bojowy o długiej "
                  "nazwie, ostrzony</b>, <b>C</b> zostaje trafiony za <b>1e3</b></li>"_iso),
      // Damaged: markers missing, doubled, out of order, or the line empty.
      "<li class=atkHit>Ares atakuje Miecz, Cyryl zostaje trafiony</li>",
      "<li class=atkHit><b>Ares</b> atakuje <b>Miecz</b> <b>Cyryl</b> zostaje</li>",
      "<li class=atkHit><b>Ares atakuje <b>Miecz, <b>Cyryl zostaje trafiony za <b>5",
      "<li class<li class=heal><b>X</b> leczy <b>Y</b>, <b>Z</b> odzyskuje o <b>12345678</b>",
      "</b>, </b> o<b>1</b>za <b>2</b><li class=atkHit>",
      "<li class=atkHit></b><b></b><b></b>, <b></b></li>",
      "<div class=\"runda\">RUNDA 3</div>",
      "<div class=\"wynik\">WYNIK STARCIA</div><li class=ko><b>A</b> kona</li>",
      // More bold items than the pass notes: the rest are searched for.
      "<li class=atkHit>" + repeated("<b>A</b> <b>", 40) + "</b>, <b>C</b> zostaje za <b>5</b>",
      "<li class=heal><b>X" + repeated("</b> ", 70) + "</b> o<b>77</b>, <b>C</b> zostaje trafiony "
      "za <b>5</b></li>",
      "WYNIK STARCI",
      ">",
      "",
  };
  return lines;
}

TEST(EventLine, CutsTheSameTextsAsSearchingTheWholeLine) {
  for (const std::string& line : eventLines()) {
    EXPECT_EQ(scanned(line), comparable(searched(line))) << line;
  }
  // Past the report's end the reader gives text that points nowhere.
  EXPECT_EQ(scanned(std::string_view()), comparable(searched(std::string_view())));
}

// For each length: the head up to it, the tail from it, and the line with that one byte erased, so
// every marker is met cut off at each of its bytes; at the full length the line is compared
// unchanged.
TEST(EventLine, CutsTheSameTextsFromALineCutAtAnyByte) {
  for (const std::string& line : eventLines()) {
    for (size_t length = 0; length <= line.size(); ++length) {
      const std::string_view head = std::string_view(line).substr(0, length);
      const std::string_view tail = std::string_view(line).substr(length);
      EXPECT_EQ(scanned(head), comparable(searched(head))) << head;
      EXPECT_EQ(scanned(tail), comparable(searched(tail))) << tail;
      std::string without = line;
      if (length < line.size()) without.erase(length, 1);
      EXPECT_EQ(scanned(without), comparable(searched(without))) << without;
    }
  }
}

TEST(EventLine, CutsAnEventsTexts) {
  // The crit line: both names lose their bracketed clan, and "zadaje" reads as "za".
  const EventTexts crit = scanned(eventLines()[1]);
  EXPECT_EQ(crit.className, "defHit");
  EXPECT_EQ(crit.actor, "Bora");
  EXPECT_EQ(crit.target, "Dana");
  EXPECT_EQ(crit.verb, "za");
  EXPECT_EQ(crit.weapon, "Kusza");
  // An amount is at most five bytes, read as the number they start with.
  EXPECT_EQ(crit.amount, "300</");
  EXPECT_EQ(crit.outcome, "zo");
  // A heal is no attack, so its healed text is cut, while "odzyskuje" is no outcome the parser
  // tells apart.
  const EventTexts heal = scanned(eventLines()[4]);
  EXPECT_EQ(heal.weapon, "Apteczka");
  EXPECT_EQ(heal.healed, "50</b");
  EXPECT_EQ(heal.outcome, "?");
  EXPECT_EQ(heal.text, std::string("<b>Dana</b> leczy <b>Apteczka</b>, <b>Dana</b> odzyskuje "
                                   "o <b>50</b> pkt życia"_iso));
  // A nick is cut at 25 characters, a reference counting as one.
  EXPECT_EQ(scanned(eventLines()[7]).actor, "&lt;svg onload=write`PWN`&gt;");
  // Only the bracket suffix " (Kruki)" goes; the reference stays as the log writes it.
  EXPECT_EQ(scanned(eventLines()[7]).target, "&#321;ucja");
}

}  // namespace
}  // namespace obleg::analyzer
