/*
 * Builds HTML siege report pages for tests and examples, and the same seed always gives the same
 * page. siegePage seeds one Random and draws from it in a fixed order: clans, title, date, races,
 * fighters, rounds and then the fight itself. Changing an option that skips a draw therefore
 * shifts every draw after it. Page collects CRLF-ended lines from writeHead, the card lists,
 * writeLog (which fills hp, damage and kills) and writeResult. The charset declaration is
 * rewritten and the text converted into the chosen code page last. Nicknames do not depend on the
 * page's Random: they come from a hash of clan and member index, so the same people recur across
 * pages.
 */
#include "tools/report_generator/generator.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "analyzer/base/report_text.h"
#include "analyzer/base/vocabulary.h"
#include "platform/codepage.h"

namespace obleg::generator {

namespace {

// splitmix64: small, fast and the same on every platform.
class Random {
 public:
  // The seed is the whole state, so equal seeds give equal sequences.
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // A whole number from `low` to `high`, both included.
  int64_t between(int64_t low, int64_t high) {
    // The range is taken modulo the span. For example, between(1, 100) gives next() % 100, which
    // is 0..99, plus 1.
    return low + static_cast<int64_t>(next() % static_cast<uint64_t>(high - low + 1));
  }
  // This is true for 1..percent out of the 100 outcomes, so chance(6) holds 6 times in 100.
  bool chance(int percent) { return between(1, 100) <= percent; }

 private:
  uint64_t state_;
};

// Each byte is XORed in and then multiplied, and one Random step spreads the result. The salt
// changes the start so one text gives unrelated values for each use: 3 picks the sex, 5 the race,
// 11 the weapon, and the member index feeds the nick.
uint64_t hashText(std::string_view text, uint64_t salt) {
  uint64_t h = 1469598103934665603ULL ^ salt;
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return Random(h).next();
}

constexpr std::array<std::string_view, 5> kRaceTexts = {
    "SSAK", "ŁAPACZ MYŚLI", "WŁADCA ZWIERZĄT", "KULTYSTA", "POTĘPIONY"};
constexpr std::array<std::string_view, 10> kClans = {
    "Wilki", "Kruki", "Smoki Północy", "Żelazna Pięść", "Cienie",
    "Łowcy Głów", "Bractwo Stali", "Sokoły", "Ćmy Nocy", "Źródło"};
constexpr std::array<std::string_view, 16> kSyllables = {
    "ka", "ro", "mi", "ta", "zu", "le", "no", "ba", "ri", "so", "de", "vo", "ły", "ga", "pe", "źo"};
constexpr std::array<std::string_view, 6> kPlaces = {
    "na twierdzę", "na zamek", "nad rzeką", "na wieżę", "na gród", "nocne"};
constexpr std::string_view kMobSide = "Potwory";

struct Combatant {
  std::string name;     // UTF-8
  std::string caption;  // name with the clan suffix, as card and result table show it
  std::string raceText;
  std::string sex;
  std::string weapon;
  bool mob = false;
  int64_t level = 0, defence = 0, life = 0, agility = 0, resistance = 0, perception = 0;
  int64_t hp = 0, damage = 0, kills = 0, reputation = 0;
};

// Only an ASCII lowercase first byte is shifted by 32. The two Polish first letters that can start
// a syllable are two-byte UTF-8 sequences, so they are replaced two bytes at a time.
std::string capitalised(std::string word) {
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 32);
  if (word.rfind("ł", 0) == 0) word.replace(0, 2, "Ł");
  if (word.rfind("ź", 0) == 0) word.replace(0, 2, "Ź");
  return word;
}

// Member `k` of a clan: the same clan always fields the same people, so
// identities recur from one report to the next.
std::string memberName(std::string_view clan, int k) {
  // This Random is local and seeded from the clan and k, so member k of a clan gets the same nick
  // on every page.
  Random r(hashText(clan, static_cast<uint64_t>(k)));
  std::string nick;
  // Two or three syllables, for example "ka" and "ro" giving "Karo".
  const int64_t syllables = r.between(2, 3);
  for (int64_t i = 0; i < syllables; ++i) nick += kSyllables[r.next() % kSyllables.size()];
  nick = capitalised(nick);
  // About 30 in 100 nicks get a number from 1 to 99 appended.
  if (r.chance(30)) nick += std::to_string(r.between(1, 99));
  return nick;
}

// The race index is 0..4 and depends only on the nick.
int memberRace(std::string_view nick) { return static_cast<int>(hashText(nick, 5) % 5); }

// True when one nick ends with the other: the result table finds a fighter by
// its nick followed by " (", which would then hit the wrong row.
bool clashes(const std::string& a, const std::string& b) {
  // With equal lengths a is taken as the longer one, so two identical names also count as a clash.
  const std::string& shorter = a.size() < b.size() ? a : b;
  const std::string& longer = a.size() < b.size() ? b : a;
  return longer.compare(longer.size() - shorter.size(), shorter.size(), shorter) == 0;
}

bool clashesWithAny(const std::string& nick, const std::vector<Combatant>& taken) {
  return std::any_of(taken.begin(), taken.end(),
                     [&](const Combatant& c) { return clashes(c.name, nick); });
}

std::string weaponFor(std::string_view nick) {
  const uint64_t h = hashText(nick, 11);
  // One hash value in 15 gives a weapon name outside the table. The rest index the analyzer's
  // weapon list, converted from ISO text to UTF-8.
  if (h % 15 == 0) return "Patyk";  // a weapon the table does not know
  return platform::isoToUtf8(analyzer::weapons()[h % analyzer::weapons().size()].name);
}

// hp, damage, kills and reputation stay 0 here, and writeLog and writeResult fill them in.
// toughness multiplies life so that longer fights still leave fighters standing.
Combatant player(Random& r, const std::string& nick, std::string_view clan, bool large,
                 int64_t toughness) {
  Combatant c;
  c.name = nick;
  c.caption = nick + " (" + std::string(clan) + ")";
  c.raceText = kRaceTexts[static_cast<size_t>(memberRace(nick))];
  c.sex = hashText(nick, 3) % 2 ? "Mężczyzna" : "Kobieta";
  c.weapon = weaponFor(nick);
  c.level = r.between(10, 99);
  c.defence = r.between(10, 120);
  // Large sieges last longer: tougher fighters who strike several times a round.
  c.life = (large ? r.between(3000, 15000) : r.between(500, 4000)) * toughness;
  c.agility = r.between(20, 160);
  c.resistance = r.between(10, 120);
  c.perception = r.between(20, 160);
  return c;
}

// Monsters show their name without a clan suffix and leave raceText empty.
Combatant mob(Random& r, std::string_view isoName, int64_t toughness) {
  Combatant c;
  c.name = platform::isoToUtf8(isoName);
  c.caption = c.name;
  c.mob = true;
  c.sex = "brak";
  c.weapon = "Pazury";
  c.level = r.between(40, 120);
  c.defence = r.between(50, 200);
  c.life = r.between(5000, 30000) * toughness;
  c.agility = r.between(20, 120);
  c.resistance = r.between(50, 200);
  c.perception = r.between(20, 120);
  return c;
}

// Picks `count` members of `clan`, starting with members of the races in
// `races`, so that a page shows every race.
std::vector<Combatant> pickClan(Random& r, std::string_view clan, int64_t count, bool large,
                                int64_t toughness, std::vector<int> races,
                                std::vector<Combatant>& taken) {
  // Members are drawn from indices 0..79 with up to 5000 tries. A name already in taken is
  // rejected, so the side can come back with fewer than count fighters.
  std::vector<Combatant> side;
  for (int k = 0; static_cast<int64_t>(side.size()) < count && k < 5000; ++k) {
    const std::string nick = memberName(clan, static_cast<int>(r.between(0, 79)));
    if (clashesWithAny(nick, taken)) continue;
    const int race = memberRace(nick);
    // While some wanted races are still missing, a nick of another race is skipped, but only for
    // the first 4000 tries. Each race is removed once it is met, and after that any race is
    // accepted.
    if (!races.empty()) {
      const auto wanted = std::find(races.begin(), races.end(), race);
      if (wanted == races.end() && k < 4000) continue;
      if (wanted != races.end()) races.erase(wanted);
    }
    side.push_back(player(r, nick, clan, large, toughness));
    // taken is shared by both sides, so no two fighters on a page clash.
    taken.push_back(side.back());
  }
  return side;
}

// The tooltip card. Race, sex, name and caption are inserted as given, with no escaping.
std::string cardLine(const Combatant& c) {
  return "<li><a href=\"#\" onmouseover=\"return overlib('RASA: <b>" + c.raceText +
         "</b><br>Płeć: <b>" + c.sex + "</b><br>Poziom: <b>" + std::to_string(c.level) +
         "</b><br>Obrona: <b>" + std::to_string(c.defence) + "</b><br>PUNKTY ŻYCIA: <b>" +
         std::to_string(c.life) + "</b><br>ZWINNOŚĆ: <b>" + std::to_string(c.agility) +
         "</b><br>ODPORNOŚĆ: <b>" + std::to_string(c.resistance) +
         "</b><br>SPOSTRZEGAWCZOŚĆ: <b>" + std::to_string(c.perception) + "</b>', CAPTION, '" +
         c.caption + "');\" onmouseout=\"return nd();\">" + c.name + "</a></li>";
}

// UTF-8 text in a single-byte code page: characters it lacks become "&#N;".
std::string inCodePage(std::string_view utf8, PageEncoding encoding) {
  // UTF-8 output is left as it is.
  if (encoding == PageEncoding::kUtf8) return std::string(utf8);
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The sequence length comes from the lead byte. For lead 0xC5 the length is 2 and the mask is
    // 0xFF >> 3, which keeps 5. A continuation byte 0x82 then gives 5 << 6 | 2 = 322.
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    uint32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
    // A sequence cut off by the end of the text is decoded from the bytes that are present.
    for (size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += length;
    const int byte = cp < 0x80 ? static_cast<int>(cp)
                     : encoding == PageEncoding::kWindows1250 ? platform::windows1250ByteOf(cp)
                                                              : platform::isoByteOf(cp);
    // A negative byte means the code page has no such character. For ISO-8859-2 the bytes
    // 0x80..0x9F are refused as well. A refused character becomes a numeric reference, for example
    // "&#322;".
    if (byte >= 0 && (byte < 0x80 || byte >= 0xA0 || encoding == PageEncoding::kWindows1250)) {
      out += static_cast<char>(byte);
    } else {
      out += "&#" + std::to_string(cp) + ";";
    }
  }
  return out;
}

class Page {
 public:
  // Every line ends with CR LF.
  void line(std::string_view text) {
    text_ += text;
    text_ += "\r\n";
  }
  // This moves the text out, so call it once, at the end.
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

void writeHead(Page& page, const std::string& title, const std::string& date,
               std::string_view clan0, std::string_view clan1) {
  // siegePage searches for this exact meta tag to rewrite it for other encodings, so the two must
  // stay the same.
  page.line("<html><head><meta charset=\"utf-8\"><title>Poczta</title></head><body>");
  page.line("<table class=\"msg\">");
  page.line("<tr><td>Tytuł wiadomości</td><td><b>" + title + "</b></td></tr>");
  page.line("<tr><td>Data wysłania</td><td><b>" + date + "</b></td></tr>");
  page.line("<tr class=\"versus\">");
  page.line("<td class=\"clan\">" + std::string(clan0) + "</td>");
  page.line("<td>vs</td>");
  page.line("<td class=\"clan\">" + std::string(clan1) + "</td>");
  page.line("</tr></table>");
}

// Plays the fight out and writes its log; fills damage, kills and hp.
void writeLog(Page& page, Random& r, std::array<std::vector<Combatant>, 2>& sides,
              int64_t rounds, int actionsPerRound) {
  // hp starts at life, because damage is subtracted from hp as the fight runs.
  for (auto& side : sides) {
    for (Combatant& c : side) c.hp = c.life;
  }
  // This is worked out again on each call, because hp changes in the middle of a round.
  auto alive = [&](int s) {
    std::vector<size_t> who;
    for (size_t i = 0; i < sides[s].size(); ++i) {
      if (sides[s][i].hp > 0) who.push_back(i);
    }
    return who;
  };
  page.line("<div class=\"log\"><ul>");
  for (int64_t round = 1; round <= rounds; ++round) {
    // The fight ends as soon as either side is wiped out, with no header for later rounds.
    if (alive(0).empty() || alive(1).empty()) break;
    page.line("<div class=\"runda\">RUNDA " + std::to_string(round) + "</div>");
    for (int s = 0; s < 2; ++s) {
      std::vector<size_t> actors;
      // Each fighter who was alive at the start of the side's turn acts actionsPerRound times in a
      // row. A fighter who dies later in the turn is skipped by the hp check below.
      for (const size_t i : alive(s)) actors.insert(actors.end(), actionsPerRound, i);
      for (const size_t i : actors) {
        Combatant& actor = sides[s][i];
        if (actor.hp <= 0) continue;
        const std::vector<size_t> foes = alive(1 - s);
        if (foes.empty()) break;
        const std::string cls = s == 0 ? "atkHit" : "defHit";
        // About 6 times in 100, the action heals a random living comrade, possibly the actor, by
        // up to 300 without going above life.
        if (r.chance(6)) {  // a heal of oneself or a comrade
          const std::vector<size_t> friends = alive(s);
          Combatant& healed = sides[s][friends[r.next() % friends.size()]];
          const int64_t amount = r.between(20, 300);
          healed.hp = std::min(healed.life, healed.hp + amount);
          page.line("<li class=heal><b>" + actor.name + "</b> leczy <b>Apteczka</b>, <b>" +
                    healed.name + "</b> odzyskuje o <b>" + std::to_string(amount) +
                    "</b> pkt życia</li>");
          continue;
        }
        Combatant& target = sides[1 - s][foes[r.next() % foes.size()]];
        // Rolls of 1..20 are a plain dodge, 21..35 a feinting dodge, 36..88 a normal hit and
        // 89..100 a critical hit that triples the damage.
        const int64_t roll = r.between(1, 100);
        if (roll <= 20) {
          page.line("<li class=" + cls + "><b>" + actor.name + "</b> atakuje <b>" + actor.weapon +
                    "</b>, <b>" + target.name + "</b> unika ciosu</li>");
          continue;
        }
        if (roll <= 35) {
          page.line("<li class=" + cls + "><b>" + actor.name + "</b> atakuje <b>" + actor.weapon +
                    "</b>, <b>" + target.name + "</b> wykonuje serię zwodów i unika</li>");
          continue;
        }
        const bool critical = roll > 88;
        // Damage is capped at the target's hp, so hp reaches exactly 0 and the kill test can use
        // ==. For example, a critical draw of 100 makes 300, and a target with hp 120 takes 120
        // and dies.
        const int64_t amount = std::min(target.hp, r.between(10, 250) * (critical ? 3 : 1));
        const std::string verb =
            critical ? "</b> zadaje <b>cios krytyczny</b> <b>" : "</b> atakuje <b>";
        page.line("<li class=" + cls + "><b>" + actor.name + verb + actor.weapon + "</b>, <b>" +
                  target.name + "</b> zostaje traf" + (target.sex == "Kobieta" ? "iona" : "iony") +
                  " za <b>" + std::to_string(amount) + "</b> obrażeń</li>");
        actor.damage += amount;
        target.hp -= amount;
        if (target.hp == 0) {
          ++actor.kills;
          page.line("<li class=ko><b>" + target.name + "</b> kona</li>");
        }
      }
    }
  }
  page.line("</ul></div>");
}

// A side wins with more total damage. On a tie neither side won, so both draw a reputation from
// -15 to 0. The draws are made row by row and use up values from r.
void writeResult(Page& page, Random& r, std::array<std::vector<Combatant>, 2>& sides) {
  int64_t damage[2] = {0, 0};
  for (int s = 0; s < 2; ++s) {
    for (const Combatant& c : sides[s]) damage[s] += c.damage;
  }
  // Monsters are recognised from side 1's first fighter. A given fighter placed there clears mob,
  // so that page counts as not a monster fight.
  const bool mobs = !sides[1].empty() && sides[1][0].mob;
  std::string table = "<table class=\"wynik\"><tr><th>nick</th><th>dmg/zab</th><th>hp</th>"
                      "<th>rep</th></tr>";
  for (int s = 0; s < 2; ++s) {
    const bool won = damage[s] > damage[1 - s];
    for (Combatant& c : sides[s]) {
      c.reputation = mobs ? 0 : (won ? r.between(1, 30) : -r.between(0, 15));
      table += "<tr><td>" + c.caption + "</td><td>" + std::to_string(c.damage) + "/" +
               std::to_string(c.kills) + "</td><td class=hp>" + std::to_string(c.hp) + "/" +
               std::to_string(c.life) + "</td><td>" + std::to_string(c.reputation) + "</td></tr>";
    }
  }
  page.line("<div class=\"wynik\">WYNIK STARCIA</div>");
  page.line(table + "</table>");
  page.line("</body></html>");
}

std::string dateFor(Random& r) {
  // Numbers are padded to two digits, for example 7 becomes "07".
  auto two = [](int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  // Days stop at 28, so every month is valid. The year is fixed.
  return "2026-" + two(r.between(1, 12)) + "-" + two(r.between(1, 28)) + " " +
         two(r.between(0, 23)) + ":" + two(r.between(0, 59));
}

}  // namespace

std::string siegePage(const SiegeOptions& options) {
  // The seed is multiplied and offset, so seed 0 still starts from state 17.
  Random r(options.seed * 0x2545F4914F6CDD1DULL + 17);
  const size_t first = r.next() % kClans.size();
  // Adding 1..9 modulo 10 never gets back to the first clan. For example, first 9 with a draw of 0
  // gives (9 + 1) % 10 = 0.
  const size_t second = (first + 1 + r.next() % (kClans.size() - 1)) % kClans.size();
  const std::string_view clan0 = options.clans[0].empty() ? kClans[first] : options.clans[0];
  const std::string_view clan1 = !options.clans[1].empty() ? options.clans[1]
                                 : options.againstMobs     ? kMobSide
                                                           : kClans[second];
  // The lower bound covers the number of given fighters, so each of them finds a drawn place to
  // take.
  const int64_t low = std::max<int64_t>(
      {options.large ? 30 : 3, static_cast<int64_t>(options.fighters[0].size()),
       static_cast<int64_t>(options.fighters[1].size())});
  const int64_t high = options.large ? 46 : 8;
  // A side of a given size takes no draw, so that the other draws stay those
  // of the usual pages.
  auto sideSize = [&] { return options.fightersPerSide > 0 ? options.fightersPerSide : r.between(low, high); };
  // Life grows with the rounds beyond the usual 30.
  const int64_t toughness = std::max<int64_t>(1, (options.rounds + 29) / 30);
  // The title is drawn only when none is given, so a given title shifts every later draw.
  const std::string title = options.title.empty()
                                ? "Oblężenie " + std::string(kPlaces[r.next() % kPlaces.size()]) +
                                      " " + std::string(clan1)
                                : options.title;
  const std::string date = dateFor(r);

  // Every race shows up: side 0 brings three of them (all five against
  // monsters), side 1 the rest.
  const int offset = static_cast<int>(r.between(0, 4));
  // The races rotate by offset. For example, offset 2 gives side 0 races {2,3,4} and side 1 races
  // {0,1}. Against monsters, side 0 gets all five races.
  std::vector<int> races0, races1;
  for (int i = 0; i < 5; ++i) {
    (i < 3 || options.againstMobs ? races0 : races1).push_back((offset + i) % 5);
  }
  std::vector<Combatant> taken;
  std::array<std::vector<Combatant>, 2> sides;
  // Side 0 has at least 3 fighters, or 5 against monsters, so every race it is meant to show can
  // appear.
  sides[0] = pickClan(r, clan0, std::max<int64_t>(sideSize(), options.againstMobs ? 5 : 3),
                      options.large, toughness, races0, taken);
  if (options.againstMobs) {
    // The monsters are consecutive names from a random start, wrapping around the list. A name
    // that clashes is skipped, which leaves the side smaller.
    const int64_t count = std::min<int64_t>(sideSize(), analyzer::kMobCount);
    const size_t start = r.next() % analyzer::kMobCount;
    for (int64_t i = 0; i < count; ++i) {
      const size_t which = (start + static_cast<size_t>(i)) % analyzer::kMobCount;
      Combatant m = mob(r, analyzer::mobNames()[which], toughness);
      if (clashesWithAny(m.name, taken)) continue;
      taken.push_back(m);
      sides[1].push_back(m);
    }
  } else {
    sides[1] = pickClan(r, clan1, sideSize(), options.large, toughness, races1, taken);
  }

  // Given fighters take the places of the first ones drawn.
  for (int s = 0; s < 2; ++s) {
    const std::string_view clan = s == 0 ? clan0 : clan1;
    // A given fighter takes drawn place i only when that place exists, and keeps the drawn
    // fighter's stats and weapon.
    for (size_t i = 0; i < options.fighters[s].size() && i < sides[s].size(); ++i) {
      Combatant& c = sides[s][i];
      c.name = options.fighters[s][i].nick;
      c.caption = c.name + " (" + std::string(clan) + ")";
      c.raceText = kRaceTexts[static_cast<size_t>(options.fighters[s][i].race % 5)];
      c.mob = false;
    }
  }

  Page page;
  writeHead(page, title, date, clan0, clan1);
  // The fll and flr classes tell the left list from the right one.
  const char* lists[2] = {"<div class=\"amblist rll fll\"><ul>",
                          "<div class=\"amblist rll flr\"><ul>"};
  for (int s = 0; s < 2; ++s) {
    page.line(lists[s]);
    for (const Combatant& c : sides[s]) page.line(cardLine(c));
    page.line("</ul></div>");
  }
  // Rounds given in the options skip this draw.
  const int64_t rounds = options.rounds > 0 ? options.rounds
                         : options.large     ? r.between(15, 30)
                                             : r.between(3, 6);
  // Large sieges give each fighter 3 actions a round.
  writeLog(page, r, sides, rounds, options.large ? 3 : 1);
  writeResult(page, r, sides);
  std::string text = page.take();
  if (options.encoding != PageEncoding::kUtf8) {
    const std::string declared = "<meta charset=\"utf-8\">";
    // This runs before the conversion, so the declared charset names the bytes that follow.
    text.replace(text.find(declared), declared.size(),
                 options.encoding == PageEncoding::kWindows1250
                     ? "<meta charset=\"windows-1250\">"
                     : "<meta charset=\"iso-8859-2\">");
  }
  // Characters the code page lacks end up as numeric references here.
  return inCodePage(text, options.encoding);
}

// A page with a title, notices and a footer but none of the siege tables, built from its own seed.
std::string nonReportPage(uint64_t seed) {
  Random r(seed);
  Page page;
  page.line("<html><head><meta charset=\"utf-8\"><title>Forum klanu</title></head><body>");
  page.line("<h1>Ogłoszenia</h1>");
  // n is drawn once, when the loop starts.
  for (int64_t i = 0, n = r.between(3, 8); i < n; ++i) {
    page.line("<p>Zbiórka przed oblężeniem o " + std::to_string(r.between(17, 23)) +
              ":00, proszę o obecność.</p>");
  }
  page.line("<div class=\"stopka\">Wiadomość wysłana z forum.</div>");
  page.line("</body></html>");
  return page.take();
}

// Four siege pages with markup, formula-like text, non-ASCII characters and entity references in
// clan and fighter names, in three encodings. A fifth page carries markup in its file name.
std::vector<NamedPage> hostilePages() {
  std::vector<NamedPage> pages;
  SiegeOptions options;
  options.seed = 1;
  // As an attacker saves it: markup in names is not escaped.
  options.clans[0] = "<svg onload=document.write('PWNED')>";
  options.clans[1] = "=cmd|' /C calc'!A0";
  // The empty nick is kept as given. Four given fighters raise the smallest side size to 4.
  options.fighters[0] = {{"<svg onload=write`PWN`>", 0}, {"O'Neil", 1}, {"Tom&amp;Jerry", 2},
                         {"", 0}};
  options.fighters[1] = {{"=cmd|' /C calc'!A0", 3}, {"J\xC3\xBCrgen", 4},
                         {"\xCE\xA9mega", 0}, {"", 1}};
  pages.push_back({"1.htm", siegePage(options)});
  // The same names as a game escapes them, in a page saved in Windows-1250.
  options.seed = 2;
  // The same kinds of names, now entity-escaped, in a page converted to Windows-1250.
  options.encoding = PageEncoding::kWindows1250;
  options.clans[0] = "&lt;svg onload=document.write(&#39;PWNED&#39;)&gt;";
  options.clans[1] = "\xC5\x81owcy \xE2\x80\x93 G\xC5\x82\xC3\xB3w";
  options.fighters[0] = {{"&lt;i&gt;Gruby", 0}, {"O&#39;Neil", 1},
                         {"Tom&amp;Jerry", 2}};
  options.fighters[1] = {{"@SUM 1+1", 3}, {"J\xC3\xBCrgen", 4}, {"\xCE\xA9mega", 0},
                         {"\xC5\x9Anie\xC5\xBCka \xE2\x80\x93 \xC5\xB9", 1}};
  pages.push_back({"2.htm", siegePage(options)});
  // ISO-8859-2, with named references.
  options.seed = 3;
  options.encoding = PageEncoding::kIso88592;
  options.clans[0] = "Kruki&nbsp;&ndash;&nbsp;Czarne";
  options.clans[1] = "+Wilki";
  options.fighters[0] = {{"J\xC3\xBCrgen", 4}, {"A&ndash;Z", 1}, {"-Minus", 2}};
  options.fighters[1] = {{"\xCE\xA9mega", 0}, {"Tom&amp;Jerry", 2}, {"CON", 3}};
  pages.push_back({"4.htm", siegePage(options)});
  // A file name that would break out of a link on the summary page.
  options = SiegeOptions();
  options.seed = 5;
  pages.push_back({"3'><img src=x onerror=write`PWNF`>.htm", siegePage(options)});
  return pages;
}

std::vector<NamedPage> examplePages() {
  std::vector<NamedPage> pages;
  SiegeOptions options;
  for (uint64_t n = 1; n <= 6; ++n) {
    options.seed = n;
    // Only page 5 is fought against monsters.
    options.againstMobs = n == 5;
    pages.push_back({std::to_string(n) + ".htm", siegePage(options)});
  }
  options.seed = 7;
  options.againstMobs = false;
  options.title = "Walka na Arenie - Pustynia Rozpaczy";
  pages.push_back({"7.htm", siegePage(options)});
  // pages[2] is "3.htm" (seed 3), so two files hold identical content.
  pages.push_back({"8.htm", pages[2].content});  // the same report saved twice
  pages.push_back({"9.html", nonReportPage(9)});
  options.seed = 10;
  // Clearing the title restores the title draw, so seed 10 gives an ordinary page.
  options.title.clear();
  pages.push_back({"10.htm", siegePage(options)});
  return pages;
}

}  // namespace obleg::generator
