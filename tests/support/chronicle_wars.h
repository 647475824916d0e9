// Small wars for the chronicle's tests, and the whole content of a chronicle
// database as text, rows named by their natural keys (war names, siege
// identities) rather than row ids, so that two databases with the same
// content compare equal however their rows were numbered.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "chronicle/model/war_record.h"
#include "platform/sqlite/sqlite_database.h"

namespace obleg::chronicle {

// A siege with `fighters` lines a side; `seed` varies every number in it.
inline WarSiege testSiege(const std::string& identity, int fighters = 2, int64_t seed = 1) {
  WarSiege siege;
  siege.identity = identity;
  siege.reportFile = identity + ".htm";
  siege.dateTime = "2026-11-07 11:51";
  siege.date = "2026-11-07";
  siege.time = "11:51";
  siege.location = "Gród Żelazny";
  siege.kind = "oblezenie";
  siege.clans = {"Wilki", "O'Reilly \"Klan\""};
  siege.winner = static_cast<int>(seed % 2);
  siege.damage = {100 * seed, 90 * seed};
  siege.kills = {seed, 2 * seed};
  siege.rounds = {{1, {10 * seed, 9}, {0, 1}}, {2, {20, 18 * seed}, {1, 0}}};
  siege.siegePage = "oblegi_w/" + identity + ".html";
  siege.replayPage = "graficzne_w/" + identity + ".html";
  for (int side = 0; side < 2; ++side) {
    for (int position = 0; position < fighters; ++position) {
      WarLine line;
      line.side = side;
      line.position = position;
      line.nick = "gracz" + std::to_string(side) + "_" + std::to_string(position) + "ąę";
      line.clan = siege.clans[static_cast<size_t>(side)];
      line.race = "Człowiek";
      line.won = side == *siege.winner;
      line.level = 10 + position;
      line.damage = seed * (position + 1);
      line.kills = position;
      line.roundsSurvived = 3;
      line.roundsFought = 2;
      line.life = 500;
      line.lifeLeft = 100 + seed;
      line.accuracy = 55;
      line.attacks = 7;
      line.weaponKind = "miecz";
      line.weapon = "Miecz 'ostry'";
      siege.lines.push_back(line);
    }
  }
  return siege;
}

inline WarRecord testWar(const std::string& name, const std::vector<std::string>& identities,
                         int fighters = 2, int64_t seed = 1) {
  WarRecord war;
  war.war = name;
  war.folder = "/archiwum/" + name;
  war.options = {"t1", "o2"};
  war.generated = "11-08-2026";
  for (const std::string& identity : identities)
    war.sieges.push_back(testSiege(identity, fighters, seed));
  war.medals = {{"Rzeźnik", "gracz0_0ąę", 42 * seed}, {"Tarcza", "gracz1_1ąę", 7}};
  war.siegeCount = static_cast<int64_t>(identities.size());
  war.playerCount = 2 * fighters;
  war.clanCount = 2;
  return war;
}

// Every row of every table as text, keyed by names; the recording time left out.
inline std::string chronicleContent(platform::Database& db) {
  static const char* const kQueries[] = {
      "SELECT name, folder, options, generated, siege_count, mob_siege_count, player_count, "
      "clan_count FROM war ORDER BY name",
      "SELECT w.name, m.position, m.title, m.holder, m.value FROM war_medal m "
      "JOIN war w ON w.id = m.war_id ORDER BY w.name, m.position",
      "SELECT s.identity, w.name, s.date_time, s.date, s.time, s.weekday, s.location, s.kind, "
      "s.clan0, s.clan1, s.winner, s.damage0, s.damage1, s.kills0, s.kills1, s.rounds "
      "FROM siege s JOIN war w ON w.id = s.war_id ORDER BY s.identity",
      "SELECT w.name, s.identity, a.report_file, a.siege_page, a.replay_page FROM appearance a "
      "JOIN war w ON w.id = a.war_id JOIN siege s ON s.id = a.siege_id ORDER BY w.name, s.identity",
      "SELECT s.identity, l.* FROM line l JOIN siege s ON s.id = l.siege_id "
      "ORDER BY s.identity, l.side, l.position"};
  std::string content;
  for (const char* query : kQueries) {
    platform::Statement rows = db.prepare(query);
    while (rows.step()) {
      for (int column = 0; column < rows.columnCount(); ++column) {
        // The line table's own siege_id is a row number: left out.
        if (column == 1 && std::string(query).find("l.*") != std::string::npos) continue;
        content += rows.columnIsNull(column) ? "NULL" : rows.columnText(column);
        content += '|';
      }
      content += '\n';
    }
    content += "--\n";
  }
  return content;
}

inline std::string chronicleContent(const std::filesystem::path& file) {
  platform::Database db = platform::Database::open(file, {.create = false, .readOnly = true});
  return chronicleContent(db);
}

}  // namespace obleg::chronicle

namespace obleg::chronicle {

// In a tree read by TempFolder::readTree from `root`: the chronicle's bytes,
// which carry the time of recording, replaced by its content with `root`
// written as "@ROOT@", so that two runs' trees compare by what they recorded.
inline void withChronicleContent(std::map<std::string, std::string>& files,
                                 const std::filesystem::path& root) {
  const auto file = files.find("kronika.sqlite");
  if (file == files.end()) return;
  std::string content = chronicleContent(root / "kronika.sqlite");
  const std::string rootText = root.string();
  for (size_t at = content.find(rootText); at != std::string::npos; at = content.find(rootText, at))
    content.replace(at, rootText.size(), "@ROOT@");
  file->second = content;
}

}  // namespace obleg::chronicle
