/*
 * Builds kronika.json from the same ChronicleView the pages use. It writes the scope with empty
 * limits as null, the siege count, and the wars that have sieges in the scope. Each member gets
 * totals overall and per war, each clan its attendance per war and weekday, and each pair of clans
 * its record. The view's indexes into wars, names and members are turned into names on the way
 * out. Keys are Polish, and the version field lets readers tell layouts apart.
 */
#include "chronicle/site/chronicle_json.h"

#include <nlohmann/json.hpp>

namespace obleg::chronicle {

namespace {

using nlohmann::json;

// The two averages come from Totals' accuracy() and life(); the other fields are plain counts and
// sums.
json totalsJson(const Totals& totals) {
  return {{"oblezenia", totals.sieges},
          {"wygrane", totals.wins},
          {"obrazenia", totals.damage},
          {"zabici", totals.kills},
          {"celnosc_srednia", totals.accuracy()},
          {"zycie_srednie", totals.life()}};
}

// An unset scope limit is an empty string, and it is written as null rather than "".
json optionalText(const std::string& text) { return text.empty() ? json(nullptr) : json(text); }

}  // namespace

std::string chronicleJson(const ChronicleView& view) {
  const ChronicleData& data = *view.data;
  json root;
  root["wersja"] = kChronicleJsonVersion;
  root["zakres"] = {{"od", optionalText(view.scope.from)},
                    {"do", optionalText(view.scope.to)},
                    {"przeciw", optionalText(view.scope.enemy)}};
  root["oblezenia"] = view.siegeCount;

  json wars = json::array();
  for (size_t w = 0; w < data.wars.size(); ++w) {
    // Wars with no siege in the scope are left out, as in the main page's war table.
    if (view.warSieges[w] == 0) continue;
    wars.push_back({{"nazwa", data.wars[w].name},
                    {"wygenerowano", data.wars[w].generated},
                    {"oblezenia", view.warSieges[w]}});
  }
  root["wojny"] = std::move(wars);

  json members = json::array();
  for (const Member& member : view.members) {
    json perWar = json::array();
    for (const MemberWar& war : member.wars) {
      json entry = totalsJson(war.totals);
      entry["wojna"] = data.wars[static_cast<size_t>(war.war)].name;
      entry["klan"] = view.name(war.clan);
      perWar.push_back(std::move(entry));
    }
    members.push_back({{"nick", member.nick},
                       {"inne_nicki", member.aliases},
                       {"klan", view.name(member.clan)},
                       {"strona", view.scope.baseName() + "/gracze/" + member.pageName + ".html"},
                       {"razem", totalsJson(member.total)},
                       {"wojny", std::move(perWar)}});
  }
  root["gracze"] = std::move(members);

  json attendance = json::array();
  for (const ClanAttendance& clan : view.attendance) {
    json clanWars = json::array();
    // clan.wars and clan.clanSieges are parallel arrays: entry w of each belongs to the same war.
    for (size_t w = 0; w < clan.wars.size(); ++w) {
      clanWars.push_back({{"wojna", data.wars[static_cast<size_t>(clan.wars[w])].name},
                          {"oblezenia_klanu", clan.clanSieges[w]}});
    }
    json rows = json::array();
    for (const AttendanceRow& row : clan.rows) {
      // row.member is an index into view.members, so the nick is looked up there.
      rows.push_back({{"nick", view.members[static_cast<size_t>(row.member)].nick},
                      {"oblezenia", row.fought},
                      {"dni_tygodnia", row.weekdays}});
    }
    attendance.push_back({{"klan", view.name(clan.clan)},
                          {"wojny", std::move(clanWars)},
                          {"dni_tygodnia_klanu", clan.clanWeekdays},
                          {"gracze", std::move(rows)}});
  }
  root["obecnosc"] = std::move(attendance);

  json record = json::array();
  for (const ClanPair& pair : view.record) {
    record.push_back({{"klan", view.name(pair.clan)},
                      {"przeciwnik", view.name(pair.opponent)},
                      {"oblezenia", pair.sieges},
                      {"wygrane", pair.wins},
                      {"remisy", pair.draws},
                      {"przegrane", pair.losses},
                      {"obrazenia_zadane", pair.dealt},
                      {"obrazenia_otrzymane", pair.taken}});
  }
  root["bilans_klanow"] = std::move(record);
  // The dump uses an indent of one space and leaves non-ASCII text unescaped, so it stays UTF-8.
  // The replace handler writes U+FFFD for invalid bytes instead of throwing. A final newline ends
  // the file.
  return root.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace obleg::chronicle
