/*
 * Supplies the SQL that turns an empty database into a version 1 chronicle, run in one piece when
 * the store prepares its tables. Wars are keyed by folder name and sieges by identity. The three
 * WITHOUT ROWID tables use composite keys: a medal by war and position, an appearance by war and
 * siege, a line by siege, side and card position. Deleting a war removes its medals and
 * appearances, and deleting a siege removes its appearances and lines. siege.war_id has no ON
 * DELETE clause, so with foreign keys on, a war that still counts a siege cannot be deleted.
 */
#include "chronicle/store/chronicle_schema.h"

namespace obleg::chronicle {

// A siege is stored once however many war folders hold its report: `siege`
// has one row per identity and counts under one war (`siege.war_id`, the war
// that recorded it first); `appearance` lists every war folder that holds it,
// with the links into that folder's site. Text is UTF-8. Aliases are not
// stored: they apply when the chronicle is read, so the records stay exact.
std::string_view chronicleSchemaSql() {
  // The raw literal's storage lasts the whole program, so the returned view stays valid. The
  // store's line upsert conflicts on the line key. appearance_siege is needed because the
  // appearance key begins with war_id, while the store's subqueries look appearances up by
  // siege_id. line_nick and siege_date let reads by nick or date use an index. weekday is NULL
  // exactly when isoWeekday gives 0, as for an empty date.
  return R"sql(
CREATE TABLE war (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,         -- the war folder's name
  folder TEXT NOT NULL,              -- its full path at the latest recording
  options TEXT NOT NULL,             -- the run's option words, space-separated
  generated TEXT NOT NULL,           -- the run's date as the summary gives it
  recorded_at TEXT NOT NULL,         -- UTC, YYYY-MM-DDTHH:MM:SSZ
  siege_count INTEGER NOT NULL,
  mob_siege_count INTEGER NOT NULL,
  player_count INTEGER NOT NULL,
  clan_count INTEGER NOT NULL
);
CREATE TABLE war_medal (
  war_id INTEGER NOT NULL REFERENCES war(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  title TEXT NOT NULL,
  holder TEXT NOT NULL,
  value INTEGER NOT NULL,
  PRIMARY KEY (war_id, position)
) WITHOUT ROWID;
CREATE TABLE siege (
  id INTEGER PRIMARY KEY,
  identity TEXT NOT NULL UNIQUE,     -- 32 hex digits: date and both sides' fighters
  war_id INTEGER NOT NULL REFERENCES war(id),
  date_time TEXT NOT NULL,           -- as the report gives it
  date TEXT NOT NULL,                -- YYYY-MM-DD, or '' when the report has none
  time TEXT NOT NULL,                -- HH:MM, or ''
  weekday INTEGER,                   -- 1 Monday .. 7 Sunday; NULL without a date
  location TEXT NOT NULL,
  kind TEXT NOT NULL,                -- oblezenie, arena, wyprawa
  clan0 TEXT NOT NULL,               -- the attackers' clan
  clan1 TEXT NOT NULL,               -- the defenders' clan
  winner INTEGER,                    -- 0 or 1; NULL when no side won
  damage0 INTEGER NOT NULL,
  damage1 INTEGER NOT NULL,
  kills0 INTEGER NOT NULL,
  kills1 INTEGER NOT NULL,
  rounds TEXT NOT NULL               -- JSON: [[round, damage0, damage1, kills0, kills1], ...]
);
CREATE INDEX siege_war ON siege(war_id);
CREATE INDEX siege_date ON siege(date);
CREATE TABLE appearance (
  war_id INTEGER NOT NULL REFERENCES war(id) ON DELETE CASCADE,
  siege_id INTEGER NOT NULL REFERENCES siege(id) ON DELETE CASCADE,
  report_file TEXT NOT NULL,
  siege_page TEXT NOT NULL,          -- href relative to the war folder
  replay_page TEXT NOT NULL,         -- href relative to the war folder, or ''
  PRIMARY KEY (war_id, siege_id)
) WITHOUT ROWID;
CREATE INDEX appearance_siege ON appearance(siege_id);
CREATE TABLE line (
  siege_id INTEGER NOT NULL REFERENCES siege(id) ON DELETE CASCADE,
  side INTEGER NOT NULL,
  position INTEGER NOT NULL,
  nick TEXT NOT NULL,
  clan TEXT NOT NULL,
  race TEXT NOT NULL,
  won INTEGER NOT NULL,
  level INTEGER NOT NULL,
  damage INTEGER NOT NULL,
  kills INTEGER NOT NULL,
  rounds_survived INTEGER NOT NULL,
  rounds_fought INTEGER NOT NULL,
  life INTEGER NOT NULL,
  life_left INTEGER NOT NULL,
  agility INTEGER NOT NULL,
  perception INTEGER NOT NULL,
  resistance INTEGER NOT NULL,
  defence INTEGER NOT NULL,
  accuracy INTEGER NOT NULL,
  accuracy2 INTEGER NOT NULL,
  attacks INTEGER NOT NULL,
  attacks_not_dodged INTEGER NOT NULL,
  hits INTEGER NOT NULL,
  evasions INTEGER NOT NULL,
  dodges INTEGER NOT NULL,
  hits_taken INTEGER NOT NULL,
  attacks_on_player INTEGER NOT NULL,
  weapon_kind TEXT NOT NULL,
  weapon TEXT NOT NULL,
  PRIMARY KEY (siege_id, side, position)
) WITHOUT ROWID;
CREATE INDEX line_nick ON line(nick);
)sql";
}

}  // namespace obleg::chronicle
