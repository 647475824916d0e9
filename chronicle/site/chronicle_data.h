// The chronicle as its pages need it, read from the database in one pass:
// every war, every siege once (under the war it counts in), and every
// participant's line reduced to what the pages show. Names are interned:
// a line holds indexes into `names`, so an archive of 10^5 sieges keeps one
// copy of each nick and clan.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace obleg::chronicle {

struct ChronicleWar {
  std::string name;       // the war folder's name
  std::string generated;  // the run's date as the summary gave it
};

struct ChronicleSiege {
  int war = 0;            // index into wars: the war the siege counts under
  std::string dateTime;
  std::string date;       // YYYY-MM-DD, or ''
  int weekday = 0;        // 1 Monday .. 7 Sunday, 0 without a date
  std::string location;
  std::string kind;
  std::array<int, 2> clans{};  // indexes into names
  int winner = -1;             // 0 or 1; -1 when no side won
  std::array<int64_t, 2> damage{};
  std::array<int64_t, 2> kills{};
  // The links into the site of the war folder that holds the report (the
  // counting war's folder when it holds it), relative to that folder.
  int linkWar = 0;  // index into wars
  std::string siegePage;
  std::string replayPage;  // '' when the run wrote none
};

struct ChronicleLine {
  int siege = 0;  // index into sieges
  int side = 0;
  int nick = 0;   // index into names
  int clan = 0;   // index into names
  bool mob = false;  // a mob: no race on its card
  bool won = false;
  int64_t damage = 0;
  int64_t kills = 0;
  int64_t accuracy = 0;  // per cent
  int64_t life = 0;
};

struct ChronicleData {
  std::vector<ChronicleWar> wars;      // in the order they were first recorded
  std::vector<ChronicleSiege> sieges;  // by date and time
  std::vector<ChronicleLine> lines;    // by siege, side, card order
  std::vector<std::string> names;      // nicks and clans, UTF-8
};

}  // namespace obleg::chronicle
