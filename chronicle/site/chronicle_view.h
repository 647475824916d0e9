// What the chronicle's pages and its JSON show, computed once from the data,
// the aliases and the scope: members with per-war totals, the clans' average
// members, attendance per clan and the clans' record against one another.
// A siege counts once, under the war recorded for it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "chronicle/site/aliases.h"
#include "chronicle/site/chronicle_data.h"
#include "chronicle/site/chronicle_scope.h"

namespace obleg::chronicle {

struct Totals {
  int64_t sieges = 0;  // sieges fought (a siege once even when two merged nicks fought it)
  int64_t wins = 0;
  int64_t damage = 0;
  int64_t kills = 0;
  int64_t lines = 0;  // cards behind the sums (the averages' divisor)
  int64_t accuracySum = 0;
  int64_t lifeSum = 0;

  double accuracy() const { return lines ? static_cast<double>(accuracySum) / static_cast<double>(lines) : 0; }
  double life() const { return lines ? static_cast<double>(lifeSum) / static_cast<double>(lines) : 0; }
};

struct MemberWar {
  int war = 0;   // index into data.wars
  int clan = 0;  // the clan of most of the member's sieges in that war
  Totals totals;
};

struct Member {
  std::string nick;                  // after aliases
  std::vector<std::string> aliases;  // the other recorded nicks merged into it
  int clan = 0;                      // the clan of the member's latest siege
  std::vector<MemberWar> wars;       // in war order
  Totals total;
  std::vector<int> lines;  // indexes into data.lines, in siege order
  std::string pageName;    // file name without ".html", unique ignoring ASCII case
};

// A clan's average member in one war: the mean of its members' totals.
struct ClanAverage {
  double sieges = 0, damage = 0, kills = 0, accuracy = 0, life = 0;
};

struct AttendanceRow {
  int member = 0;           // index into members
  std::vector<int> fought;  // per entry of ClanAttendance::wars
  std::array<int, 7> weekdays{};  // Monday .. Sunday
};

struct ClanAttendance {
  int clan = 0;
  std::vector<int> wars;        // war indexes with a siege of the clan in scope
  std::vector<int> clanSieges;  // the clan's sieges per entry of wars
  std::array<int, 7> clanWeekdays{};
  std::vector<AttendanceRow> rows;  // by sieges fought, most first
};

struct ClanPair {
  int clan = 0;
  int opponent = 0;
  int64_t sieges = 0, wins = 0, draws = 0, losses = 0, dealt = 0, taken = 0;
};

struct ChronicleView {
  const ChronicleData* data = nullptr;
  ChronicleScope scope;
  std::vector<char> included;     // per siege
  int64_t siegeCount = 0;         // included sieges
  std::vector<int64_t> warSieges; // included sieges per war
  std::vector<Member> members;    // by damage, most first
  std::map<std::pair<int, int>, ClanAverage> clanAverages;  // (war, clan)
  std::vector<ClanAttendance> attendance;  // by the clan's sieges, most first
  std::vector<ClanPair> record;            // by clan, then by sieges

  const std::string& name(int index) const { return data->names[static_cast<size_t>(index)]; }
};

// With an enemy clan in the scope, that clan's own fighters are left out of
// members and attendance, and the record keeps the rows against it.
ChronicleView buildView(const ChronicleData& data, const Aliases& aliases,
                        const ChronicleScope& scope);

}  // namespace obleg::chronicle
