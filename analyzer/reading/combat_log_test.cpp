/*
 * Tests the combat-log reader and the result-table reader, using event lines built by small
 * helpers and one sample report fixture. Most tests build a run with siegeRun, join their lines
 * with CRLF, pass them through parseCombatLog with a RecordingSink, and check participant
 * counters, per-side round totals, recorded events, heals, log lines and round summaries. The
 * sample-report test calls the reading steps in the order the report loop uses: header, kind
 * check, clans, fighter lists, races, registration, duplicate check, log, result table.
 * parseCombatLog returns the line after its end marker, and parseResultTable reads that line.
 */
#include "analyzer/reading/combat_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analyzer/base/encoding.h"
#include "analyzer/reading/fighter_cards.h"
#include "analyzer/reading/header.h"
#include "analyzer/base/polish_literal.h"
#include "analyzer/reading/screening.h"
#include "support/recording_console.h"
#include "support/recording_sink.h"

namespace obleg::analyzer {
namespace {

using Type = ReplayEventType;

// Event lines as the log has them (ISO-8859-2 text).
std::string hit(const std::string& cls, const std::string& actor, const std::string& weapon,
                const std::string& target, int amount) {
  // The verb "atakuje" is classified as an attack by its first two letters, and "zo" in the
  // outcome marks a hit. The _iso literal keeps the Polish ending in the log's single-byte
  // encoding, so these lines match what the reader sees in a converted report.
  return "<li class=" + cls + "><b>" + actor + "</b> atakuje <b>" + weapon + "</b>, <b>" +
         target + "</b> zostaje trafiony za <b>" + std::to_string(amount) +
         std::string("</b> obrażeń</li>"_iso);
}
// "zadaje" differs from "atakuje" in its first two letters, so the verb test below classifies this
// line as a critical attack.
std::string crit(const std::string& cls, const std::string& actor, const std::string& weapon,
                 const std::string& target, int amount) {
  return "<li class=" + cls + "><b>" + actor + "</b> zadaje <b>cios krytyczny</b> <b>" + weapon +
         "</b>, <b>" + target + "</b> zostaje trafiony za <b>" + std::to_string(amount) +
         std::string("</b> obrażeń</li>"_iso);
}
// The outcome "unika" starts with "un", which makes this a miss. The weapon is always "Miecz", and
// the recorded events show it as the weapon.
std::string miss(const std::string& cls, const std::string& actor, const std::string& target) {
  return "<li class=" + cls + "><b>" + actor + "</b> atakuje <b>Miecz</b>, <b>" + target +
         "</b> unika ciosu</li>";
}
// The outcome starts with "wy", which makes this a dodge rather than a miss. A dodge adds to the
// target's dodges as well as its evasions.
std::string dodge(const std::string& cls, const std::string& actor, const std::string& target) {
  return "<li class=" + cls + "><b>" + actor + "</b> atakuje <b>Miecz</b>, <b>" + target +
         std::string("</b> wykonuje serię zwodów i unika</li>"_iso);
}
// cutEvent classifies "leczy" as kOther, yet the sink still records the line as a heal and sets
// the healer's weapon.
std::string heal(const std::string& healer, const std::string& target, int amount) {
  return "<li class=heal><b>" + healer + "</b> leczy <b>Apteczka</b>, <b>" + target +
         "</b> odzyskuje o <b>" + std::to_string(amount) + std::string("</b> pkt życia</li>"_iso);
}
// "kona" is a knock-out verb. The class text is kept as the death event's weapon, and the event's
// target is the previous actor carried in logCarry.
std::string knockOut(const std::string& cls, const std::string& who) {
  return "<li class=" + cls + "><b>" + who + "</b> kona</li>";
}
// A div line, which closes the round being collected and makes the sink receive its summary.
std::string roundHeader(int n) {
  return "<div class=\"runda\">RUNDA " + std::to_string(n) + "</div>";
}

// A run whose current siege has side 0 = A, B (players) and side 1 as given.
AnalysisRun siegeRun(const std::vector<std::string>& side1 = {"C", "D"},
                     const std::string& side1Race = "SSAK") {
  // Participants are numbered in the order they are added: A is 0, B is 1, and the side-1 names
  // follow from 2. The tests index participants by these numbers.
  AnalysisRun run;
  initRun(run);
  resetSiege(run);
  run.siege.sides[0].name = "Wilki";
  run.siege.sides[1].name = "Kruki";
  for (const char* name : {"A", "B"}) {
    Participant f;
    f.name = name;
    f.raceText = "KULTYSTA";
    // Side 0 starts with 2 × 1000 = 2000 life, so a round summary after 30 damage shows 1970.
    f.cardLife = 1000;
    f.agility = 11;
    f.perception = 12;
    addFighter(run.siege, 0, f);
  }
  for (const std::string& name : side1) {
    Participant f;
    f.name = name;
    f.raceText = side1Race;
    // With the default C and D, side 1 starts with 2 × 500 = 1000 life, so a summary after 100
    // damage shows 900.
    f.cardLife = 500;
    addFighter(run.siege, 1, f);
  }
  assignRaces(run.siege);
  registerParticipants(run);
  return run;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  // Each line ends in "\r\n", the line end the reader splits on in a whole report.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string parse(AnalysisRun& run, RecordingSink& sink, const std::vector<std::string>& lines) {
  const std::string text = joinLines(lines);
  LineReader reader(text);
  // run.logCarry is passed along so that the previous actor and target outlast the call, as they
  // do between reports.
  return parseCombatLog(reader, run.siege, run.logCarry, sink);
}

TEST(CombatLog, ReadsTheSampleReportFromHeaderToResultTable) {
  // The fixture is read as raw bytes and converted from UTF-8 to the single-byte Polish encoding
  // the readers expect.
  std::ifstream file(OBLEG_SOURCE_DIR "/tests/fixtures/reports_small/1.htm", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  const std::string text = utf8PolishToIso(bytes.str());
  AnalysisRun run;
  initRun(run);
  resetSiege(run);
  RecordingConsole console;
  RecordingSink sink;
  RunOptions options;
  options.acceptSieges = true;
  LineReader reader(text);
  readHeader(reader, run.siege, console);
  ASSERT_TRUE(checkReportKind(run.siege, options, console));
  readClanNames(reader, run.siege);
  announceClans(run, console);
  readFighterLists(reader, run.siege);
  assignRaces(run.siege);
  registerParticipants(run);
  // -1 means the report matched no earlier one; a non-negative value would stop the run before
  // rememberSiege.
  ASSERT_EQ(checkDuplicate(run, console), -1);
  rememberSiege(run, console);
  const std::string result = parseCombatLog(reader, run.siege, run.logCarry, sink);
  parseResultTable(result, run.siege);

  // readHeader and announceClans print the title, date, number and both clan names, then an empty
  // line.
  EXPECT_EQ(console.lines,
            (std::vector<std::string>{std::string("tytuł: 'Oblężenie nad rzeką'"_iso),
                                      "data: '2026-11-03 21:15'", "nr: 0", "klan1: 'Wilki'",
                                      "klan2: 'Kruki'", ""}));
  const SiegeReport& s = run.siege;
  ASSERT_EQ(s.participantCount(), 4);
  const Participant& ares = s.participant(0);
  const Participant& bora = s.participant(1);
  const Participant& cyryl = s.participant(2);
  const Participant& dana = s.participant(3);
  EXPECT_EQ(std::vector<int64_t>({ares.attacks, ares.hits, ares.attacksNotDodged, ares.evasions}),
            std::vector<int64_t>({1, 1, 1, 1}));
  EXPECT_EQ(ares.weapon, "Miecz");
  EXPECT_EQ(std::vector<int64_t>({bora.attacks, bora.hits, bora.attacksNotDodged, bora.evasions,
                                  bora.dodges, bora.bestCrit}),
            std::vector<int64_t>({2, 2, 2, 1, 1, 300}));
  EXPECT_EQ(bora.weapon, "Kusza");
  EXPECT_EQ(std::vector<int64_t>({cyryl.attacks, cyryl.hits, cyryl.attacksNotDodged,
                                  cyryl.hitsTaken}),
            std::vector<int64_t>({1, 0, 1, 1}));
  EXPECT_EQ(dana.weapon, "Apteczka");
  EXPECT_EQ(dana.hitsTaken, 2);
  EXPECT_EQ(dana.roundsSurvived, 1);
  EXPECT_EQ(dana.roundsFought, 2);
  EXPECT_EQ(ares.roundsSurvived, 2);

  // Round 1 closes at the RUNDA 2 header, round 2 at the result's div line.
  ASSERT_EQ(sink.summaries.size(), 2u);
  EXPECT_EQ(sink.summaries[0].round, 1);
  // 120 from Ares's hit plus 300 from Bora's critical, both in round 1.
  EXPECT_EQ(sink.summaries[0].damage[0], 420);
  // 2400 is side 1's starting life, so round 1 leaves 2400 − 420 = 1980.
  EXPECT_EQ(sink.summaries[0].life[1], 2400 - 420);
  EXPECT_EQ(sink.summaries[1].round, 2);
  EXPECT_EQ(sink.summaries[1].damage[0], 700);
  EXPECT_EQ(sink.summaries[1].kills[0], 1);
  // Damage accumulates across rounds: 420 + 700 = 1120 is taken from 2400.
  EXPECT_EQ(sink.summaries[1].life[1], 2400 - 1120);
  // The round counter is back to 0 once the log has been read.
  EXPECT_EQ(s.roundCounter, 0);

  // Each event holds round, acting side, type, actor, target, weapon and amount. The death names
  // Dana (3) as actor and Bora (1), the previous actor, as target.
  const std::vector<RecordedEvent> events = {
      {1, 0, Type::kHit, 0, 2, "Miecz", 120},   {1, 1, Type::kMiss, 2, 0, "Halabarda", 0},
      {1, 0, Type::kCritical, 1, 3, "Kusza", 300}, {1, 1, Type::kDodge, 3, 1, "Glock", 0},
      {2, 0, Type::kHit, 1, 3, "Kusza", 700},   {2, 1, Type::kDeath, 3, 1, "ko", 0}};
  EXPECT_EQ(sink.events, events);
  // Heals hold round, side, healer, weapon and amount; here Dana (3) heals on side 1 in round 2.
  EXPECT_EQ(sink.heals, (std::vector<RecordedHeal>{{2, 1, 3, "Apteczka", 50}}));
  EXPECT_EQ(sink.logLines.size(), 13u);  // the heal names Dana twice, the knock-out once
  EXPECT_EQ(sink.logLines[0],
            (std::pair<int, std::string>{
                0, std::string("<b>Ares</b> atakuje <b>Miecz</b>, <b>Cyryl</b> zostaje trafiony "
                               "za <b>120</b> obrażeń"_iso)}));
  // Six opponent records, the same count as the recorded events.
  EXPECT_EQ(sink.opponents.size(), 6u);
  // A knock-out line leaves its fallen participant as the previous actor and clears the previous
  // target.
  EXPECT_EQ(run.logCarry.previousActor, 3);
  EXPECT_EQ(run.logCarry.previousTarget, -1);

  // The result table.
  EXPECT_EQ(bora.damage, 1000);
  EXPECT_EQ(bora.kills, 1);
  EXPECT_EQ(bora.reputation, 12);
  EXPECT_EQ(cyryl.lifeLeft, 1380);
  EXPECT_EQ(cyryl.lifeLost, 120);
  EXPECT_EQ(dana.reputation, -8);
  EXPECT_EQ(s.sides[0].damage, 1120);
  EXPECT_EQ(s.sides[0].kills, 1);
  // The side's reputation sum is taken from the table's reputation cells.
  EXPECT_EQ(s.sides[0].reputationSum, 17);
  EXPECT_EQ(s.sides[1].life, 2400);
  // The result sums stand apart from what the log counted.
  EXPECT_EQ(s.sides[1].lifeLeft, 2400 - 1120);
  EXPECT_EQ(s.sides[1].cardLife, 2400);
  EXPECT_EQ(s.sides[1].levelSum, 58);
  // Race counts are indexed by race number, and each side's four races are spread over indices 0
  // to 3.
  EXPECT_EQ(s.sides[0].raceCounts[0], 1);
  EXPECT_EQ(s.sides[0].raceCounts[2], 1);
  EXPECT_EQ(s.sides[1].raceCounts[1], 1);
  EXPECT_EQ(s.sides[1].raceCounts[3], 1);
}

TEST(CombatLog, CountsNothingForAnActorItCannotFind) {
  AnalysisRun run = siegeRun();
  RecordingSink sink;
  parse(run, sink,
        {roundHeader(1),
         hit("atkHit", "C", "Miecz", "D", 50),  // the first name is on side 1
         miss("defHit", "Zed", "A"), heal("Zed", "A", 30), knockOut("ko", "Zed"),
         hit("atkHit", "A", "Miecz", "Nobody", 40), "WYNIK STARCIA"});
  const SiegeReport& s = run.siege;
  // C's hit is under atkHit while C is on side 1, so no actor is found, yet D still counts the hit
  // taken.
  EXPECT_EQ(s.participant(3).hitsTaken, 1);
  EXPECT_EQ(s.participant(2).attacks, 0);
  EXPECT_EQ(s.participant(0).evasions, 1);
  // Zed's miss still counted as A's evasion, because the target was found.
  EXPECT_EQ(s.participant(0).attacks, 0);  // a target that is not found stops the attack part
  EXPECT_EQ(s.participant(0).weapon, "");
  // C's 50 damage is not counted, because its actor was not found.
  EXPECT_EQ(s.sides[1].roundDamage, 0);
  EXPECT_TRUE(sink.events.empty());
  EXPECT_TRUE(sink.opponents.empty());
  // An unknown healer gives side and healer -1, but the heal is still recorded.
  EXPECT_EQ(sink.heals, (std::vector<RecordedHeal>{{1, -1, -1, "Apteczka", 30}}));
  std::vector<int> pages;
  for (const auto& [participant, text] : sink.logLines) pages.push_back(participant);
  // Log lines go to D from C's hit, then to A for the miss, the heal and A's own line. The
  // knock-out of Zed gives no line.
  EXPECT_EQ(pages, (std::vector<int>{3, 0, 0, 0}));
  // A's line sets A as the previous actor even though its target was unknown.
  EXPECT_EQ(run.logCarry.previousActor, 0);
  EXPECT_EQ(run.logCarry.previousTarget, -1);
}

TEST(CombatLog, TellsVerbsByTheirFirstTwoLettersOnly) {
  struct Case {
    std::string line;
    EventVerb verb;
  };
  const Case cases[] = {
      {hit("atkHit", "A", "Miecz", "C", 5), EventVerb::kAttack},
      {crit("atkHit", "A", "Kusza", "C", 5), EventVerb::kCriticalAttack},
      {knockOut("defHit", "C"), EventVerb::kKnockOut},
      {"<li class=atkHit><b>A</b> atlasem <b>x</b>, <b>C</b> zostaje</li>", EventVerb::kAttack},
      {"<li class=atkHit><b>A</b> Atakuje <b>x</b>, <b>C</b> zostaje</li>", EventVerb::kOther},
      {"<li class=atkHit><b>A</b> k <b>x</b></li>", EventVerb::kOther},
      {heal("C", "D", 70), EventVerb::kOther},
  };
  for (const Case& c : cases) EXPECT_EQ(cutEvent(c.line).verb, c.verb) << c.line;

  const std::pair<std::string_view, OutcomeVerb> outcomes[] = {
      {"zo", OutcomeVerb::kHit},    {"zostaje", OutcomeVerb::kOther}, {"un", OutcomeVerb::kMiss},
      {"wy", OutcomeVerb::kDodge},  {"Zo", OutcomeVerb::kOther},      {"z", OutcomeVerb::kOther},
      {"", OutcomeVerb::kOther},    {"ko", OutcomeVerb::kOther}};
  // outcomeVerbOf wants exactly two letters: "zostaje", "z" and "" are kOther, and "ko" is not an
  // outcome.
  for (const auto& [letters, verb] : outcomes) EXPECT_EQ(outcomeVerbOf(letters), verb) << letters;
}

TEST(CombatLog, SeparatesHitsMissesDodgesAndCriticals) {
  AnalysisRun run = siegeRun();
  RecordingSink sink;
  parse(run, sink,
        {crit("atkHit", "A", "Kusza", "C", 150), crit("atkHit", "A", "Kusza", "D", 120),
         crit("atkHit", "B", "Kusza", "C", 0), miss("atkHit", "B", "D"), dodge("atkHit", "B", "C"),
         heal("C", "D", 70), "WYNIK STARCIA"});
  const Participant& a = run.siege.participant(0);
  const Participant& b = run.siege.participant(1);
  const Participant& c = run.siege.participant(2);
  const Participant& d = run.siege.participant(3);
  // bestCrit keeps the largest critical, 150 against 120.
  EXPECT_EQ(a.bestCrit, 150);
  EXPECT_EQ(b.bestCrit, 0);
  EXPECT_EQ(std::vector<int64_t>({a.attacks, a.hits, a.attacksNotDodged}),
            std::vector<int64_t>({2, 2, 2}));
  // B's zero critical counts as a hit, and the miss adds only to attacksNotDodged, so the dodge is
  // the one attack that adds to neither.
  EXPECT_EQ(std::vector<int64_t>({b.attacks, b.hits, b.attacksNotDodged}),
            std::vector<int64_t>({3, 1, 2}));
  // C took both criticals, including the zero one, and its single dodge counts as both an evasion
  // and a dodge.
  EXPECT_EQ(std::vector<int64_t>({c.hitsTaken, c.evasions, c.dodges}),
            std::vector<int64_t>({2, 1, 1}));
  // D's miss counts as an evasion but not as a dodge.
  EXPECT_EQ(std::vector<int64_t>({d.hitsTaken, d.evasions, d.dodges}),
            std::vector<int64_t>({1, 1, 0}));
  // The heal changes no attack counter, only the healer's last weapon.
  EXPECT_EQ(c.attacks, 0);
  EXPECT_EQ(c.weapon, "Apteczka");
  // 150 + 120 + 0 from side 0's criticals.
  EXPECT_EQ(run.siege.sides[0].roundDamage, 270);
  EXPECT_EQ(run.siege.sides[1].roundDamage, 0);
  EXPECT_EQ(sink.heals, (std::vector<RecordedHeal>{{0, 1, 2, "Apteczka", 70}}));
  ASSERT_EQ(sink.events.size(), 5u);
  // A zero critical is still recorded as an event, with round 0 because no round header came
  // first.
  EXPECT_EQ(sink.events[2], (RecordedEvent{0, 0, Type::kCritical, 1, 2, "Kusza", 0}));
  EXPECT_EQ(sink.events[4], (RecordedEvent{0, 0, Type::kDodge, 1, 2, "Miecz", 0}));
}

TEST(CombatLog, WritesARoundSummaryWhenTheNextDivLineArrives) {
  const std::vector<std::string> rounds = {
      "<ul>", roundHeader(1), hit("atkHit", "A", "Miecz", "C", 100), roundHeader(2),
      hit("defHit", "C", "Miecz", "A", 30), knockOut("ko", "C"), roundHeader(3),
      hit("atkHit", "B", "Miecz", "D", 1000)};
  // The log's end marker is tried as a div line and as a paragraph. Only the div form closes round
  // 3 with a summary.
  for (const bool divEnd : {false, true}) {
    AnalysisRun run = siegeRun();
    RecordingSink sink;
    std::vector<std::string> lines = rounds;
    lines.push_back(divEnd ? "<div class=\"wynik\">WYNIK STARCIA</div>" : "<p>WYNIK STARCIA</p>");
    lines.push_back("<table>result</table>");
    lines.push_back("after");
    // The returned line is the one after the end marker, so "after" is never read.
    EXPECT_EQ(parse(run, sink, lines), "<table>result</table>");
    ASSERT_EQ(sink.summaries.size(), divEnd ? 3u : 2u);
    EXPECT_EQ(sink.summaries[0].round, 1);
    EXPECT_EQ(sink.summaries[0].damage[0], 100);
    EXPECT_EQ(sink.summaries[0].life[1], 900);
    EXPECT_EQ(sink.summaries[1].round, 2);
    EXPECT_EQ(sink.summaries[1].damage[0], 0);  // reset after each summary
    EXPECT_EQ(sink.summaries[1].damage[1], 30);
    // C's knock-out in round 2 is a kill for side 0.
    EXPECT_EQ(sink.summaries[1].kills[0], 1);
    EXPECT_EQ(sink.summaries[1].life[0], 1970);
    if (divEnd) {
      EXPECT_EQ(sink.summaries[2].round, 3);
      EXPECT_EQ(sink.summaries[2].life[1], 0);  // never below 0
    }
    EXPECT_EQ(run.siege.participant(3).hitsTaken, 1);
    // C fell in round 2, so it survived 2 − 1 = 1 round.
    EXPECT_EQ(run.siege.participant(2).roundsSurvived, 1);
    // The last header seen remains the siege's round number.
    EXPECT_EQ(run.siege.round, 3);
    EXPECT_EQ(run.siege.roundCounter, 0);
  }
}

TEST(CombatLog, StopsAtTheEndOfTheTextAndCarriesThePreviousActorOver) {
  AnalysisRun run = siegeRun();
  run.logCarry.previousActor = 5;  // left by the report before
  RecordingSink sink;
  // Without an end marker the log runs to the end of the text and returns an empty string.
  EXPECT_EQ(parse(run, sink, {knockOut("atkHit", "B"), roundHeader(1), roundHeader(2)}), "");
  EXPECT_EQ(sink.events,
            (std::vector<RecordedEvent>{{0, 0, Type::kDeath, 1, 5, "atkHit", 0}}));
  EXPECT_EQ(run.siege.participant(1).roundsSurvived, -1);  // round 0 - 1
  EXPECT_EQ(run.siege.sides[1].roundKills, 0);  // closed into round 1's summary
  EXPECT_EQ(sink.summaries.size(), 1u);
  // B's fall is a kill for side 1.
  EXPECT_EQ(sink.summaries[0].kills[1], 1);
  EXPECT_EQ(run.siege.roundCounter, 0);
  EXPECT_EQ(run.logCarry.previousActor, 1);
}

TEST(CombatLog, FindsANickThatItsReferencesMakeLongerThanItsLimit) {
  // 24 characters as the game counts them, 30 bytes as the page spells them:
  // the log and the result table must still find the whole nick.
  const std::string spelled = "&lt;svg onload=write`PWN`&gt;";
  AnalysisRun run = siegeRun();
  // The table and the log name the fighter by reportName, the spelled form, while name holds the
  // decoded text.
  Participant& c = run.siege.sides[1].fighters[0];
  c.name = "<svg onload=write`PWN`>";
  c.reportName = spelled;
  RecordingSink sink;
  parse(run, sink, {roundHeader(1), hit("atkHit", "A", "Miecz", spelled, 40),
                    hit("defHit", spelled, "Miecz", "A", 25)});
  EXPECT_EQ(run.siege.participant(2).hitsTaken, 1);
  EXPECT_EQ(run.siege.participant(2).attacks, 1);

  // A row names the fighter with its clan in brackets, then damage/kills, life left/life, and
  // reputation.
  parseResultTable("<table><tr><td>" + spelled + " (Kruki)</td><td>77/2</td>"
                   "<td class=hp>10/500</td><td>3</td></tr></table>",
                   run.siege);
  EXPECT_EQ(c.damage, 77);
  EXPECT_EQ(c.lifeLeft, 10);
}

TEST(ResultTable, CountsKillsAsMobKillsAndNoReputationAgainstMonsters) {
  const std::string row = [] {
    std::string line = "<table class=\"wynik\"><tr><th>nick</th></tr>";
    auto add = [&line](const std::string& name, const std::string& cells) {
      line += "<tr><td>" + name + "</td>" + cells + "</tr>";
    };
    // Side 1 has an empty race text here, and A's kills count as 3 mob kills. Life lost is 1000 −
    // 0, and the reputation of 9 is not counted.
    add("A (Wilki)", "<td>500/3</td><td class=hp>0/1000</td><td>9</td>");
    // Oversized cells are limited: "1e99" gives 2147483647, 12345678 gives 12345, 1234567890 gives
    // 1234567 and 999999999 gives 9999999.
    add("B (Wilki)", "<td>1e99/12345678</td><td class=hp>999999999/1234567890</td><td>7</td>");
    // A row with no clan in brackets still fills Hydra's life, but Hydra gets no kills and no
    // race.
    add("Hydra", "<td>0/0</td><td class=hp>100/8000</td><td>4</td>");
    return line + "</table>";
  }();
  AnalysisRun run = siegeRun({"Hydra", "Nieobecny"}, "");
  parseResultTable(row, run.siege);
  const SiegeReport& s = run.siege;
  const Participant& a = s.participant(0);
  const Participant& b = s.participant(1);
  EXPECT_EQ(std::vector<int64_t>({a.damage, a.kills, a.mobKills, a.life, a.lifeLeft, a.lifeLost,
                                  a.reputation}),
            std::vector<int64_t>({500, 0, 3, 1000, 0, 1000, 0}));
  EXPECT_EQ(b.damage, 2147483647);
  EXPECT_EQ(b.mobKills, 12345);
  EXPECT_EQ(b.life, 1234567);
  EXPECT_EQ(b.lifeLeft, 9999999);
  EXPECT_EQ(s.participant(2).life, 8000);
  EXPECT_EQ(s.participant(2).kills, 0);
  EXPECT_EQ(s.participant(2).race, -1);
  // A fighter with no row in the table keeps zero damage and life.
  const Participant& absent = s.participant(3);
  EXPECT_EQ(std::vector<int64_t>({absent.damage, absent.life, absent.lifeLeft}),
            std::vector<int64_t>({0, 0, 0}));
  // 3 + 12345, the two players' mob kills.
  EXPECT_EQ(s.sides[0].mobKills, 12348);
  EXPECT_EQ(s.sides[0].kills, 0);
  EXPECT_EQ(s.sides[0].reputationSum, 0);
  // Both KULTYSTA fighters count under race index 3.
  EXPECT_EQ(s.sides[0].raceCounts[3], 2);
  // The side's life sums the limited life values.
  EXPECT_EQ(s.sides[0].life, 1000 + 1234567);
  // With no log read, the rounds survived stay 0.
  EXPECT_EQ(a.roundsSurvived, 0);

  // Against players the same cells give kills and reputation.
  AnalysisRun players = siegeRun();
  parseResultTable(row, players.siege);
  EXPECT_EQ(players.siege.participant(0).kills, 3);
  EXPECT_EQ(players.siege.participant(0).reputation, 9);
}

}  // namespace
}  // namespace obleg::analyzer
