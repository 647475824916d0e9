#include "analyzer/writing/war_json.h"

#include <array>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/codepage.h"
#include "analyzer/base/report_text.h"
#include "analyzer/writing/csv_table.h"
#include "platform/output_stream.h"

namespace obleg::analyzer {

namespace {

// Keys keep the order they are written in, so the file reads like the CSV.
using Json = nlohmann::ordered_json;

constexpr size_t kCsvColumns = 31;

// The CSV header's column names in UTF-8, in the table's order.
const std::array<std::string, kCsvColumns>& lineKeys() {
  static const std::array<std::string, kCsvColumns> keys = [] {
    std::array<std::string, kCsvColumns> out;
    const std::vector<std::string_view> names = csvColumnNames();
    for (size_t i = 0; i < out.size() && i < names.size(); ++i) {
      out[i] = platform::windows1250ToUtf8(names[i]);
    }
    return out;
  }();
  return keys;
}

// The nick of a side's first fighter, empty for an empty side (the CSV's
// "oblegający" and "oblegany").
std::string firstNick(const chronicle::WarSiege& siege, int side) {
  for (const chronicle::WarLine& line : siege.lines) {
    if (line.side == side) return line.nick;
  }
  return std::string();
}

Json lineJson(const chronicle::WarSiege& siege, const chronicle::WarLine& l) {
  // The CSV row's cells, in its column order.
  const std::array<Json, kCsvColumns> cells = {
      siege.dateTime, siege.clans[0], siege.clans[1], firstNick(siege, 0), firstNick(siege, 1),
      l.clan, l.won ? 1 : 0, l.nick, l.level, l.damage, l.kills, l.roundsSurvived,
      l.roundsFought, l.life, l.lifeLeft, l.agility, l.perception, l.resistance, l.defence,
      l.accuracy, l.accuracy2, l.race, l.attacks, l.attacksNotDodged, l.hits, l.evasions,
      l.dodges, l.hitsTaken, l.attacksOnPlayer, l.weaponKind, l.weapon};
  Json line = Json::object();
  line["strona"] = l.side;
  line["pozycja"] = l.position;
  const auto& keys = lineKeys();
  for (size_t i = 0; i < kCsvColumns; ++i) line[keys[i]] = cells[i];
  return line;
}

Json textOrNull(const std::string& text) { return text.empty() ? Json(nullptr) : Json(text); }

Json siegeJson(const chronicle::WarSiege& s) {
  Json siege = Json::object();
  siege["identyfikator"] = s.identity;
  siege["plik"] = s.reportFile;
  siege["data"] = s.dateTime;
  siege["dzien"] = textOrNull(s.date);
  siege["godzina"] = textOrNull(s.time);
  siege["lokacja"] = s.location;
  siege["rodzaj"] = s.kind;
  siege["klan1"] = s.clans[0];
  siege["klan2"] = s.clans[1];
  siege["zwyciezca"] = s.winner ? Json(*s.winner) : Json(nullptr);
  siege["obrazenia"] = s.damage;
  siege["zabici"] = s.kills;
  Json rounds = Json::array();
  for (const chronicle::WarRound& r : s.rounds) {
    rounds.push_back({{"runda", r.round}, {"obrazenia", r.damage}, {"zabici", r.kills}});
  }
  siege["rundy"] = std::move(rounds);
  siege["link_oblezenia"] = s.siegePage;
  siege["link_odtworzenia"] = textOrNull(s.replayPage);
  Json lines = Json::array();
  for (const chronicle::WarLine& line : s.lines) lines.push_back(lineJson(s, line));
  siege["gracze"] = std::move(lines);
  return siege;
}

// The file in parts, each handed to `part`: the run with its medals and
// totals, then one siege per line, so that only one siege's tree is held at
// a time however long the war.
template <class Part>
void forEachPart(const chronicle::WarRecord& war, Part part) {
  auto text = [](const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
  };
  Json head = Json::object();
  head["wersja_schematu"] = kWarJsonSchemaVersion;
  head["wojna"] = war.war;
  head["opcje"] = war.options;
  head["wygenerowano"] = war.generated;
  Json medals = Json::array();
  for (const chronicle::WarMedal& medal : war.medals) {
    medals.push_back({{"medal", medal.title}, {"gracz", medal.holder}, {"wartosc", medal.value}});
  }
  head["medale"] = std::move(medals);
  head["podsumowanie"] = {{"oblezenia", war.siegeCount},
                          {"walki_z_mobami", war.mobSiegeCount},
                          {"gracze", war.playerCount},
                          {"klany", war.clanCount}};
  std::string opening = text(head);
  opening.pop_back();  // the object's closing brace: the sieges come last
  opening += ",\"oblezenia\":[";
  part(opening);
  const char* separator = "\n";
  for (const chronicle::WarSiege& siege : war.sieges) {
    part(separator + text(siegeJson(siege)));
    separator = ",\n";
  }
  part("\n]}\n");
}

}  // namespace

std::string warJson(const chronicle::WarRecord& war) {
  std::string out;
  forEachPart(war, [&](std::string_view part) { out += part; });
  return out;
}

bool writeWarJson(platform::OutputFiles& files, const std::filesystem::path& path,
                  const chronicle::WarRecord& war) {
  platform::OutputStream out(files, path, platform::OutputFile::Mode::kCreate);
  forEachPart(war, [&](std::string_view part) { out.write(part); });
  return out.close();
}

}  // namespace obleg::analyzer
