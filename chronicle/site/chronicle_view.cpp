/*
 * Turns loaded chronicle data into the view for one scope. The view holds the sieges inside the
 * scope, the members with per-war and overall totals, per-war clan averages, per-clan attendance
 * tables and the clan-against-clan record. Sieges are filtered first, because every later pass
 * checks view.included. Members are then built from lines and sorted by damage before page names
 * and attendance rows refer to them by position. Averages, attendance and the record follow from
 * the same included sieges. The view keeps a pointer to data, which must outlive it.
 */
#include "chronicle/site/chronicle_view.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "chronicle/site/page_text.h"

namespace obleg::chronicle {

namespace {

// newSiege makes a member with several lines in one siege count that siege and its win once, while
// every line still adds damage, kills, accuracy and life.
void addLine(Totals& totals, const ChronicleLine& line, bool newSiege) {
  if (newSiege) {
    ++totals.sieges;
    if (line.won) ++totals.wins;
  }
  totals.damage += line.damage;
  totals.kills += line.kills;
  ++totals.lines;
  totals.accuracySum += line.accuracy;
  totals.lifeSum += line.life;
}

// Page names that differ in more than ASCII case: Windows and macOS file
// systems would take "Abc.html" and "abc.html" for one file.
void namePages(std::vector<Member>& members) {
  std::unordered_set<std::string> taken;
  auto folded = [](std::string name) {
    for (char& c : name) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return name;
  };
  for (Member& member : members) {
    const std::string base = safeFileName(member.nick);
    std::string name = base;
    // Only A-Z are folded. Members arrive sorted by damage, so the higher-damage one keeps the
    // bare name: for "Abc" then "abc" the second becomes "abc~2", and if that is taken too the
    // loop tries ~3.
    for (int n = 2; !taken.insert(folded(name)).second; ++n) name = base + "~" + std::to_string(n);
    member.pageName = name;
  }
}

}  // namespace

ChronicleView buildView(const ChronicleData& data, const Aliases& aliases,
                        const ChronicleScope& scope) {
  ChronicleView view;
  view.data = &data;
  view.scope = scope;
  // included marks each siege inside the scope and guards every later pass; warSieges counts them
  // per war.
  view.included.assign(data.sieges.size(), 0);
  view.warSieges.assign(data.wars.size(), 0);
  // enemy stays -1 when scope.enemy is empty or matches no name.
  int enemy = -1;
  for (size_t i = 0; i < data.names.size(); ++i) {
    if (!scope.enemy.empty() && data.names[i] == scope.enemy) enemy = static_cast<int>(i);
  }
  for (size_t s = 0; s < data.sieges.size(); ++s) {
    const ChronicleSiege& siege = data.sieges[s];
    if (!scope.includes(siege.date, view.name(siege.clans[0]), view.name(siege.clans[1]))) continue;
    view.included[s] = 1;
    ++view.siegeCount;
    ++view.warSieges[static_cast<size_t>(siege.war)];
  }

  // Members: every non-mob line in scope, under its nick after aliases.
  std::unordered_map<std::string, int> memberOf;
  // These vectors are indexed by member number and grow together whenever a new resolved nick
  // appears, before members are sorted.
  std::vector<std::unordered_set<int>> recordedNicks;
  std::vector<int> lastSiege;
  // (member, war) -> sieges per clan, to find the member's clan in each war.
  std::vector<std::map<int, std::map<int, int64_t>>> clanSiegesInWar;
  std::vector<std::unordered_map<int, size_t>> warSlot;  // (member) war -> index in wars
  for (size_t l = 0; l < data.lines.size(); ++l) {
    const ChronicleLine& line = data.lines[l];
    // Lines of the scope's enemy are skipped, so its fighters never become members.
    if (line.mob || !view.included[static_cast<size_t>(line.siege)] || line.clan == enemy) continue;
    // Nicks resolving to one name add to one member.
    const std::string& nick = aliases.resolve(view.name(line.nick));
    auto [at, added] = memberOf.try_emplace(nick, static_cast<int>(view.members.size()));
    if (added) {
      view.members.push_back({});
      view.members.back().nick = nick;
      recordedNicks.emplace_back();
      lastSiege.push_back(-1);
      clanSiegesInWar.emplace_back();
      warSlot.emplace_back();
    }
    const auto m = static_cast<size_t>(at->second);
    Member& member = view.members[m];
    const ChronicleSiege& siege = data.sieges[static_cast<size_t>(line.siege)];
    // Only the last siege is remembered, so a siege counts once when the member's lines for it
    // follow one another in data.lines.
    const bool newSiege = lastSiege[m] != line.siege;
    lastSiege[m] = line.siege;
    recordedNicks[m].insert(line.nick);
    // The clan stored with a new war entry is the first line's and is replaced below.
    auto [slot, fresh] = warSlot[m].try_emplace(siege.war, member.wars.size());
    if (fresh) member.wars.push_back({siege.war, line.clan, {}});
    addLine(member.wars[slot->second].totals, line, newSiege);
    addLine(member.total, line, newSiege);
    if (newSiege) ++clanSiegesInWar[m][siege.war][line.clan];
    // member.clan ends as the clan of the member's last line in data order.
    member.clan = line.clan;
    member.lines.push_back(static_cast<int>(l));
  }
  for (size_t m = 0; m < view.members.size(); ++m) {
    Member& member = view.members[m];
    std::sort(member.wars.begin(), member.wars.end(),
              [](const MemberWar& a, const MemberWar& b) { return a.war < b.war; });
    for (MemberWar& war : member.wars) {
      int64_t most = -1;
      // The map visits clans in ascending number and only a larger count replaces, so ties keep
      // the lowest: 4 sieges for clan 2 and 4 for clan 7 give clan 2.
      for (const auto& [clan, count] : clanSiegesInWar[m][war.war]) {
        if (count > most) {
          most = count;
          war.clan = clan;
        }
      }
    }
    for (const int nick : recordedNicks[m]) {
      if (view.name(nick) != member.nick) member.aliases.push_back(view.name(nick));
    }
    std::sort(member.aliases.begin(), member.aliases.end());
  }
  // Damage descending, then nick; member positions change here and later passes use the sorted
  // ones.
  std::stable_sort(view.members.begin(), view.members.end(), [](const Member& a, const Member& b) {
    return a.total.damage != b.total.damage ? a.total.damage > b.total.damage : a.nick < b.nick;
  });
  namePages(view.members);

  // The clans' average members per war.
  std::map<std::pair<int, int>, int> membersCounted;
  // Each member's war adds once to its (war, clan) average; dividing by the member count gives
  // means, e.g. 3 and 5 sieges make 4.
  for (const Member& member : view.members) {
    for (const MemberWar& war : member.wars) {
      ClanAverage& average = view.clanAverages[{war.war, war.clan}];
      average.sieges += static_cast<double>(war.totals.sieges);
      average.damage += static_cast<double>(war.totals.damage);
      average.kills += static_cast<double>(war.totals.kills);
      average.accuracy += war.totals.accuracy();
      average.life += war.totals.life();
      ++membersCounted[{war.war, war.clan}];
    }
  }
  // Every key was counted at least once above, so count is never 0.
  for (auto& [key, average] : view.clanAverages) {
    const double count = membersCounted[key];
    average.sieges /= count;
    average.damage /= count;
    average.kills /= count;
    average.accuracy /= count;
    average.life /= count;
  }

  // Attendance: per clan, the sieges of its own each member fought. The
  // clan of a line is the side's clan, so a member who changed clans is
  // counted under each clan for the sieges fought there.
  std::map<int, size_t> attendanceOf;
  auto clanEntry = [&](int clan) -> ClanAttendance& {
    auto [at, added] = attendanceOf.try_emplace(clan, view.attendance.size());
    if (added) {
      view.attendance.push_back({});
      view.attendance.back().clan = clan;
    }
    return view.attendance[at->second];
  };
  // Columns are appended as wars turn up, each with a 0 in clanSieges; the sort below puts them in
  // war order.
  auto warColumn = [](ClanAttendance& entry, int war) {
    auto found = std::find(entry.wars.begin(), entry.wars.end(), war);
    if (found != entry.wars.end()) return static_cast<size_t>(found - entry.wars.begin());
    entry.wars.push_back(war);
    entry.clanSieges.push_back(0);
    return entry.wars.size() - 1;
  };
  for (size_t s = 0; s < data.sieges.size(); ++s) {
    if (!view.included[s]) continue;
    const ChronicleSiege& siege = data.sieges[s];
    for (int side = 0; side < 2; ++side) {
      const int clan = siege.clans[static_cast<size_t>(side)];
      // A clan on both sides counts the siege once; the enemy gets no table.
      if (clan == enemy || (side == 1 && clan == siege.clans[0])) continue;
      ClanAttendance& entry = clanEntry(clan);
      ++entry.clanSieges[warColumn(entry, siege.war)];
      // weekday 0 is unknown and skipped; 1..7 fill slots 0..6.
      if (siege.weekday) ++entry.clanWeekdays[static_cast<size_t>(siege.weekday - 1)];
    }
  }
  std::map<std::pair<int, int>, size_t> rowOf;  // (clan, member)
  std::vector<std::pair<int, int>> lastCounted(view.members.size(), {-1, -1});  // (clan, siege)
  for (size_t m = 0; m < view.members.size(); ++m) {
    for (const int l : view.members[m].lines) {
      const ChronicleLine& line = data.lines[static_cast<size_t>(l)];
      // Consecutive lines of one clan and siege count once, e.g. two aliased nicks of one member
      // in one siege.
      if (lastCounted[m] == std::make_pair(line.clan, line.siege)) continue;
      lastCounted[m] = {line.clan, line.siege};
      const ChronicleSiege& siege = data.sieges[static_cast<size_t>(line.siege)];
      ClanAttendance& entry = clanEntry(line.clan);
      // Rows are keyed by clan and member, so a member who changed clans has a row in each clan's
      // table.
      auto [at, added] = rowOf.try_emplace({line.clan, static_cast<int>(m)}, entry.rows.size());
      if (added) entry.rows.push_back({static_cast<int>(m), {}, {}});
      AttendanceRow& row = entry.rows[at->second];
      const size_t column = warColumn(entry, siege.war);
      // Columns may have been added since this row was made, so fought grows to the current width
      // first.
      if (row.fought.size() < entry.wars.size()) row.fought.resize(entry.wars.size(), 0);
      ++row.fought[column];
      if (siege.weekday) ++row.weekdays[static_cast<size_t>(siege.weekday - 1)];
    }
  }
  for (ClanAttendance& entry : view.attendance) {
    // Wars in their recorded order, the columns of every row with them.
    std::vector<size_t> order(entry.wars.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return entry.wars[a] < entry.wars[b]; });
    // Padding with 0 comes first because a row may still be shorter than the column list.
    auto reorder = [&](std::vector<int>& values) {
      values.resize(order.size(), 0);
      std::vector<int> sorted;
      for (const size_t i : order) sorted.push_back(values[i]);
      values = std::move(sorted);
    };
    reorder(entry.wars);
    reorder(entry.clanSieges);
    for (AttendanceRow& row : entry.rows) reorder(row.fought);
    auto fought = [](const AttendanceRow& row) {
      int64_t sum = 0;
      for (const int n : row.fought) sum += n;
      return sum;
    };
    // Most sieges fought first; stable, so ties keep the damage ranking in which rows were
    // created.
    std::stable_sort(entry.rows.begin(), entry.rows.end(),
                     [&](const AttendanceRow& a, const AttendanceRow& b) { return fought(a) > fought(b); });
  }
  // A side of mobs has sieges but no members: nothing to attend.
  std::erase_if(view.attendance, [](const ClanAttendance& entry) { return entry.rows.empty(); });
  auto clanSieges = [](const ClanAttendance& entry) {
    int64_t sum = 0;
    for (const int n : entry.clanSieges) sum += n;
    return sum;
  };
  // Clans with the most sieges first; stable on ties.
  std::stable_sort(view.attendance.begin(), view.attendance.end(),
                   [&](const ClanAttendance& a, const ClanAttendance& b) {
                     return clanSieges(a) > clanSieges(b);
                   });

  // The record, from each side's point of view.
  std::map<std::pair<int, int>, ClanPair> pairs;
  for (size_t s = 0; s < data.sieges.size(); ++s) {
    if (!view.included[s]) continue;
    const ChronicleSiege& siege = data.sieges[s];
    for (int side = 0; side < 2; ++side) {
      const int clan = siege.clans[static_cast<size_t>(side)];
      const int opponent = siege.clans[static_cast<size_t>(1 - side)];
      // The enemy is kept only against itself, so otherwise its results appear from its opponents'
      // side.
      if (clan == enemy && opponent != enemy) continue;
      ClanPair& pair = pairs[{clan, opponent}];
      pair.clan = clan;
      pair.opponent = opponent;
      ++pair.sieges;
      // A negative winner is a draw; any other winner is a loss for this side.
      if (siege.winner == side) {
        ++pair.wins;
      } else if (siege.winner < 0) {
        ++pair.draws;
      } else {
        ++pair.losses;
      }
      pair.dealt += siege.damage[static_cast<size_t>(side)];
      pair.taken += siege.damage[static_cast<size_t>(1 - side)];
    }
  }
  for (const auto& entry : pairs) view.record.push_back(entry.second);
  // Ordered by clan name, then most sieges, then opponent name.
  std::sort(view.record.begin(), view.record.end(), [&](const ClanPair& a, const ClanPair& b) {
    if (a.clan != b.clan) return view.name(a.clan) < view.name(b.clan);
    return a.sieges != b.sieges ? a.sieges > b.sieges : view.name(a.opponent) < view.name(b.opponent);
  });
  return view;
}

}  // namespace obleg::chronicle
