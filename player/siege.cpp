#include "player/siege.h"

#include <algorithm>

namespace obleg::player {

namespace {

constexpr int kRowsPerColumn = (kScreenHeight - 100) / kCellSize + 1;  // rows 0-12

bool isSide(int side) { return side == 0 || side == 1; }

}  // namespace

std::string shortNick(const std::string& nick) {
  if (nick.size() < 8) return nick;
  return nick.substr(0, 6) + ".";
}

Siege buildSiege(const ReplayLines& lines) {
  Siege siege;
  // File number (order of the fighter lines) -> fighter number, -1 when left out.
  std::vector<int> fighterOfLine(lines.fighters.size(), -1);
  std::array<std::array<bool, kSlotsPerSide>, 2> taken{};
  int badFighters = 0;
  int fightersOverCapacity = 0;
  for (size_t n = 0; n < lines.fighters.size(); ++n) {
    const ReadFighterLine& line = lines.fighters[n];
    if (n >= static_cast<size_t>(kMaxFighters)) {
      ++fightersOverCapacity;
      continue;
    }
    if (!isSide(line.side) || line.slot < 0 || line.slot >= kSlotsPerSide ||
        taken[line.side][line.slot]) {
      ++badFighters;
      continue;
    }
    taken[line.side][line.slot] = true;
    ReplayFighter f;
    f.nick = line.nick;
    f.shortNick = shortNick(line.nick);
    f.slot = line.slot;
    f.clan = line.clan;
    f.side = line.side;
    f.race = line.race;
    f.level = line.level;
    f.sex = line.sex;
    f.hp = f.maxHp = line.life;
    f.agility = line.agility;
    f.perception = line.perception;
    fighterOfLine[n] = static_cast<int>(siege.fighters.size());
    siege.sides[line.side].name = line.clan;
    siege.sides[line.side].lifeTotal += line.life;
    siege.fighters.push_back(std::move(f));
  }

  for (int s = 0; s < 2; ++s) {
    std::vector<int>& members = siege.sides[s].members;
    for (int n = 0; n < static_cast<int>(siege.fighters.size()); ++n)
      if (siege.fighters[n].side == s) members.push_back(n);
    std::sort(members.begin(), members.end(), [&](int a, int b) {
      return siege.fighters[a].slot < siege.fighters[b].slot;
    });
    siege.sides[s].lifeNow = siege.sides[s].lifeTotal;
  }

  const auto fighterNumber = [&](int fileNumber) {
    if (fileNumber < 0 || fileNumber >= static_cast<int>(fighterOfLine.size())) return -1;
    return fighterOfLine[fileNumber];
  };
  int badEvents = 0;
  siege.events.reserve(lines.events.size());
  for (const ReadEventLine& line : lines.events) {
    ReplayEvent e;
    e.actor = fighterNumber(line.actor);
    e.target = fighterNumber(line.target);
    e.side = line.side;
    e.type = line.type;
    e.weapon = line.weapon;
    e.damage = line.damage;
    e.round = line.round;
    const bool animated = e.type < kFirstUnanimatedType;
    // A death names the fighter who dies; its second index may be -1.
    if (!isSide(e.side) || e.type < 0 || e.actor < 0 || (animated && e.target < 0)) {
      ++badEvents;
      continue;
    }
    if (!siege.events.empty() && siege.events.back().round != e.round)
      siege.roundStarts.push_back(siege.eventCount());
    siege.events.push_back(std::move(e));
  }
  siege.skippedLines = {badFighters, fightersOverCapacity, badEvents};

  if (badFighters > 0)
    siege.skipped.push_back("pominieto bledne linie graczy: " + std::to_string(badFighters));
  if (fightersOverCapacity > 0)
    siege.skipped.push_back("pominieto graczy ponad 101: " + std::to_string(fightersOverCapacity));
  if (badEvents > 0)
    siege.skipped.push_back("pominieto bledne zdarzenia: " + std::to_string(badEvents));
  layoutFighters(siege);
  return siege;
}

void layoutFighters(Siege& siege) {
  for (int s = 0; s < 2; ++s) {
    int row = 0;
    int column = 0;
    for (int n : siege.sides[s].members) {
      if (row >= kRowsPerColumn) {
        ++column;
        row = 0;
      }
      ReplayFighter& f = siege.fighters[n];
      f.homeY = kCellSize * row + 20;
      if (s == 0) {
        f.homeX = 100 * column + 60;
        f.labelDx = -8 * static_cast<int>(f.shortNick.size());  // ends at the cell's left edge
      } else {
        f.homeX = kScreenWidth - 100 * column - 100;
        f.labelDx = kCellSize;  // starts at the cell's right edge
      }
      f.labelDy = 15;
      f.x = f.homeX;
      f.y = f.homeY;
      ++row;
    }
  }
}

std::vector<std::string> rosterLines(const Siege& siege) {
  std::vector<std::string> lines;
  for (const ReplaySide& side : siege.sides) {
    lines.push_back("Klan >> " + side.name + " <<");
    for (size_t i = 0; i < side.members.size(); ++i)
      lines.push_back("gracz nr: " + std::to_string(i) + " -> " +
                      siege.fighters[side.members[i]].nick);
  }
  lines.emplace_back();
  lines.push_back("Liczba atak\xf3w: " + std::to_string(siege.eventCount()));
  return lines;
}

std::string closingLine(const Siege& siege) {
  const int64_t left0 = siege.sides[0].lifeNow;
  const int64_t left1 = siege.sides[1].lifeNow;
  if (left0 == left1) return "KONIEC OBLEZENIA: REMIS";
  const ReplaySide& winner = siege.sides[left0 > left1 ? 0 : 1];
  return "KONIEC OBLEZENIA: WYGRYWA " + winner.name;
}

}  // namespace obleg::player
