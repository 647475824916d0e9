/*
 * Turns one read siege report into the chronicle's WarSiege record and gives each report an
 * identity that stays the same wherever it is read. warSiegeOf splits the report's date, picks the
 * kind, copies the side totals and round rows, builds the page links and appends one line per
 * fighter. Report text passes through heldTextToUtf8 on the way. optionWords turns a run's options
 * into words.
 */
#include "analyzer/writing/war_siege.h"

#include <cstdint>
#include <string_view>

#include "platform/codepage.h"
#include "analyzer/base/report_text.h"
#include "analyzer/base/text_functions.h"
#include "analyzer/base/vocabulary.h"
#include "analyzer/reading/screening.h"
#include "analyzer/writing/replay_writer.h"
#include "analyzer/writing/siege_writer.h"
#include "platform/file_system.h"

namespace obleg::analyzer {

namespace {

__extension__ using Uint128 = unsigned __int128;

// 128-bit FNV-1a over length-prefixed fields, so that no two different
// sequences of fields feed the same bytes.
class Fnv1a128 {
 public:
  // The length goes first as eight bytes, lowest byte first, then the bytes themselves, so the
  // fields "ab","c" and "a","bc" hash differently.
  void field(std::string_view bytes) {
    uint64_t length = bytes.size();
    for (int i = 0; i < 8; ++i, length >>= 8) add(static_cast<unsigned char>(length & 0xFF));
    for (const char c : bytes) add(static_cast<unsigned char>(c));
  }
  std::string hex() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(32, '0');
    Uint128 value = hash_;
    // Writes the lowest four bits into the last digit and then shifts, giving big-endian hex that
    // is zero-padded to 32 digits.
    for (int i = 31; i >= 0; --i, value >>= 4) out[static_cast<size_t>(i)] = kDigits[value & 0xF];
    return out;
  }

 private:
  void add(unsigned char byte) {
    hash_ ^= byte;
    hash_ *= kPrime;
  }
  static constexpr Uint128 kPrime = (Uint128{1} << 88) | 0x13B;
  Uint128 hash_ = (Uint128{0x6c62272e07bb0142} << 64) | 0x62b821756295c58d;
};

// "YYYY-MM-DD" and "HH:MM" at the start of the report's date text, when it
// has them.
bool hasDigitsAt(std::string_view text, std::string_view pattern) {
  // A '9' in the pattern accepts any digit, and every other character must match itself. Only the
  // pattern's length is checked, so longer text passes on its prefix.
  if (text.size() < pattern.size()) return false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (pattern[i] == '9' ? !digit : text[i] != pattern[i]) return false;
  }
  return true;
}

std::string siegeKind(const SiegeReport& siege) {
  if (isArenaReport(siege)) return "arena";
  if (mid(siege.title, 1, 11) == "Raport z ek") return "wyprawa";
  return "oblezenie";
}

chronicle::WarLine warLineOf(const SiegeSide& side, int sideIndex, int position,
                             const Participant& f) {
  chronicle::WarLine line;
  line.side = sideIndex;
  line.position = position;
  line.nick = heldTextToUtf8(f.name);
  line.clan = heldTextToUtf8(side.name);
  line.race = heldTextToUtf8(f.raceText);
  line.won = side.won != 0;
  line.level = f.level;
  line.damage = f.damage;
  line.kills = f.kills;
  line.roundsSurvived = f.roundsSurvived;
  line.roundsFought = f.roundsFought;
  line.life = f.life;
  line.lifeLeft = f.lifeLeft;
  line.agility = f.agility;
  line.perception = f.perception;
  line.resistance = f.resistance;
  line.defence = f.defence;
  line.accuracy = f.accuracy;
  line.accuracy2 = f.accuracy2;
  line.attacks = f.attacks;
  line.attacksNotDodged = f.attacksNotDodged;
  line.hits = f.hits;
  line.evasions = f.evasions;
  line.dodges = f.dodges;
  line.hitsTaken = f.hitsTaken;
  // Derived rather than read: the hits taken plus the enemy's dodges and misses.
  line.attacksOnPlayer = f.hitsTaken + f.evasions;
  const auto& kinds = weaponKindNames();
  // A kind outside 0 to kWeaponKindCount - 1 falls back to the name at index 0. The names are held
  // in Windows-1250.
  const bool known = f.weaponKind >= 0 && f.weaponKind < kWeaponKindCount;
  line.weaponKind = platform::windows1250ToUtf8(kinds[known ? static_cast<size_t>(f.weaponKind) : 0]);
  line.weapon = heldTextToUtf8(f.weapon);
  return line;
}

}  // namespace

// Fields are hashed in order: the date, then for each side its fighter count followed by each
// fighter's nick and numeric race. The counts make a fighter's move to the other side change the
// hash.
std::string siegeIdentity(const SiegeReport& siege) {
  Fnv1a128 hash;
  hash.field(heldTextToUtf8(siege.date));
  for (const SiegeSide& side : siege.sides) {
    hash.field(std::to_string(side.fighters.size()));
    for (const Participant& f : side.fighters) {
      hash.field(heldTextToUtf8(f.name));
      hash.field(std::to_string(f.race));
    }
  }
  return hash.hex();
}

chronicle::WarSiege warSiegeOf(const SiegeReport& siege, const OutputSet& outputs,
                               const std::vector<ReplayRound>& rounds) {
  chronicle::WarSiege war;
  war.identity = siegeIdentity(siege);
  war.reportFile = platform::utf8FromPath(platform::pathFromUtf8(siege.fileSystemName).filename());
  war.dateTime = heldTextToUtf8(siege.date);
  // For "2009-01-02 12:00" the date is the first ten characters and the time is read from offset 1
  // of " 12:00". A rest of " 1:51" is too short, so the time stays empty.
  if (hasDigitsAt(war.dateTime, "9999-99-99")) {
    war.date = war.dateTime.substr(0, 10);
    const std::string_view rest = std::string_view(war.dateTime).substr(10);
    if (hasDigitsAt(rest, " 99:99")) war.time = std::string(rest.substr(1, 5));
  }
  war.location = heldTextToUtf8(siege.locationText);
  war.kind = siegeKind(siege);
  for (size_t s = 0; s < siege.sides.size(); ++s) {
    const SiegeSide& side = siege.sides[s];
    war.clans[s] = heldTextToUtf8(side.name);
    war.damage[s] = side.damage;
    // A side's kills include its mob kills. When several sides have won set, the last one is the
    // winner; with none set, winner stays empty.
    war.kills[s] = side.kills + side.mobKills;
    if (side.won != 0) war.winner = static_cast<int>(s);
  }
  war.rounds.reserve(rounds.size());
  for (const ReplayRound& r : rounds) war.rounds.push_back({r.round, r.damage, r.kills});
  // The same files the summary and the replay page link to, each segment
  // percent-encoded, relative to the war folder.
  war.siegePage = hrefOfSegments({platform::utf8FromPath(outputs.siegeFolder.filename()),
                                  platform::utf8FromPath(siegePagePath(outputs, siege).filename())});
  war.replayPage =
      hrefOfSegments({platform::utf8FromPath(outputs.replayFolder.filename()),
                      platform::utf8FromPath(
                          replayPagePath(replayPath(outputs, siege)).filename())});
  // Lines run side by side in card order, and the position is the fighter's index within its side.
  for (size_t s = 0; s < siege.sides.size(); ++s) {
    const SiegeSide& side = siege.sides[s];
    for (size_t p = 0; p < side.fighters.size(); ++p) {
      war.lines.push_back(
          warLineOf(side, static_cast<int>(s), static_cast<int>(p), side.fighters[p]));
    }
  }
  return war;
}

std::vector<std::string> optionWords(const RunOptions& options) {
  std::vector<std::string> words;
  // The mode word comes first, then o1, o2 and o3 in that order. Short mode accepting only sieges
  // gives t2, o2.
  words.push_back(options.reportMode == ReportMode::kShort ? "t2" : "t1");
  if (options.acceptArena) words.push_back("o1");
  if (options.acceptSieges) words.push_back("o2");
  if (options.acceptExpeditions) words.push_back("o3");
  return words;
}

}  // namespace obleg::analyzer
