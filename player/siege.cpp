/*
 * Turns parsed replay lines into a playable Siege and builds the text shown around it. buildSiege
 * maps fighter lines, in file order, to fighter numbers, dropping damaged, off-side, out-of-range,
 * duplicate-slot and over-capacity lines. It then rewrites each event's file numbers through that
 * map and drops events it cannot use. Only after the members, skip counts and short nicks exist
 * does it call decideOutcome and layoutFighters, which read them. rosterLines and closingLine
 * format the result.
 */
#include "player/siege.h"

#include <algorithm>

namespace obleg::player {

namespace {

bool isSide(int side) { return side == 0 || side == 1; }

}  // namespace

// Nicks of 8 or more characters become their first 6 plus a dot, so a label is at most 7
// characters.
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
    // Capacity counts file positions. Rejected lines among the first kMaxFighters still use them
    // up, and every line after them counts as over capacity.
    if (n >= static_cast<size_t>(kMaxFighters)) {
      ++fightersOverCapacity;
      continue;
    }
    // The first line for a side and slot wins; later lines for the same slot count as bad.
    if (line.damaged || !isSide(line.side) || line.slot < 0 || line.slot >= kSlotsPerSide ||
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
    // The side's name comes from the last kept fighter of that side.
    siege.sides[line.side].name = line.clan;
    siege.sides[line.side].lifeTotal += line.life;
    siege.fighters.push_back(std::move(f));
  }

  for (int s = 0; s < 2; ++s) {
    std::vector<int>& members = siege.sides[s].members;
    for (int n = 0; n < static_cast<int>(siege.fighters.size()); ++n)
      if (siege.fighters[n].side == s) members.push_back(n);
    // Slots are unique within a side, so the unstable sort still gives one fixed order.
    std::sort(members.begin(), members.end(), [&](int a, int b) {
      return siege.fighters[a].slot < siege.fighters[b].slot;
    });
    siege.sides[s].lifeNow = siege.sides[s].lifeTotal;
  }

  const auto fighterNumber = [&](int fileNumber) {
    // Out-of-range file numbers and left-out fighter lines both give -1. The check below rejects
    // that for actors and for the targets of animated events.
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
    if (line.damaged || !isSide(e.side) || e.type < 0 || e.actor < 0 ||
        (animated && e.target < 0)) {
      ++badEvents;
      continue;
    }
    // A start is recorded only where the round changes from the previous kept event, so index 0 is
    // never listed and dropped events do not split a round.
    if (!siege.events.empty() && siege.events.back().round != e.round)
      siege.roundStarts.push_back(siege.eventCount());
    siege.events.push_back(std::move(e));
  }
  siege.skippedLines = {badFighters, fightersOverCapacity, badEvents};

  if (badFighters > 0)
    siege.skipped.push_back("pominieto bledne linie graczy: " + std::to_string(badFighters));
  if (fightersOverCapacity > 0)
    siege.skipped.push_back("pominieto graczy ponad " + std::to_string(kMaxFighters) + ": " +
                            std::to_string(fightersOverCapacity));
  if (badEvents > 0)
    siege.skipped.push_back("pominieto bledne zdarzenia: " + std::to_string(badEvents));
  siege.outcome = decideOutcome(siege);
  layoutFighters(siege);
  return siege;
}

SiegeOutcome decideOutcome(const Siege& siege) {
  SiegeOutcome outcome;
  // A siege with skipped lines or a repeated nick stays undecided, so closingLine names no winner.
  if (siege.skippedLines.total() > 0) return outcome;
  std::vector<std::string> nicks;
  for (const ReplayFighter& f : siege.fighters) nicks.push_back(f.nick);
  std::sort(nicks.begin(), nicks.end());
  if (std::adjacent_find(nicks.begin(), nicks.end()) != nicks.end()) return outcome;
  std::vector<bool> died(siege.fighters.size(), false);
  for (const ReplayEvent& e : siege.events)
    if (e.type == replay::kEventDeath) died[static_cast<size_t>(e.actor)] = true;
  const auto allDown = [&](int side) {
    for (int n : siege.sides[side].members)
      if (!died[static_cast<size_t>(n)]) return false;
    return true;
  };
  outcome.decided = true;
  // Side 1 is tested first, so when both sides are all down side 0 wins; an empty side counts as
  // all down. When neither side is all down, winner keeps its SiegeOutcome default.
  if (allDown(1)) {
    outcome.winner = 0;
  } else if (allDown(0)) {
    outcome.winner = 1;
  }
  return outcome;
}

void layoutFighters(Siege& siege) {
  using namespace replay;
  for (int s = 0; s < 2; ++s) {
    // A side with more than kSpreadSideCapacity members uses the close layout, with tighter rows
    // and columns and 10 px from its edge.
    const bool close = siege.sides[s].members.size() > static_cast<size_t>(kSpreadSideCapacity);
    const int firstTop = close ? kCloseFirstRowTop : kFirstRowTop;
    const int lastTop = close ? kCloseLastRowTop : kLastRowTop;
    const int rowHeight = close ? kCloseRowHeight : kCellSize;
    const int columnWidth = close ? kCloseColumnWidth : 100;
    const int edge = close ? 10 : 60;  // the outermost column's distance from its edge
    int column = 0;
    int y = firstTop;
    for (int n : siege.sides[s].members) {
      if (y > lastTop) {
        ++column;
        // A full column starts a new one. In the spread layout, columns from kCentreColumn on
        // begin lower, at kCentreColumnTop.
        y = !close && column >= kCentreColumn ? kCentreColumnTop : firstTop;
      }
      ReplayFighter& f = siege.fighters[n];
      f.homeY = y;
      // Side 1 mirrors side 0 from the right edge; subtracting kCellSize keeps the cell's right
      // side at the edge distance.
      f.homeX = s == 0 ? edge + columnWidth * column
                       : kScreenWidth - edge - kCellSize - columnWidth * column;
      // The label ends at the cell's left edge on side 0 and starts at its
      // right edge on side 1; on a close side (where only the current event
      // shows it) it faces the centre, so that it stays on the screen.
      const bool labelLeft = (s == 0) != close;
      // The label takes 8 px per character, so a 7-character label on the left starts 56 px before
      // the cell.
      f.labelDx = labelLeft ? -8 * static_cast<int>(f.shortNick.size()) : kCellSize;
      f.labelDy = 15;
      f.labelled = !close;
      f.x = f.homeX;
      f.y = f.homeY;
      y += rowHeight;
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
  const SiegeOutcome& outcome = siege.outcome;
  if (!outcome.decided) return "KONIEC OBLEZENIA";
  if (outcome.winner < 0) return "KONIEC OBLEZENIA: REMIS";
  return "KONIEC OBLEZENIA: WYGRYWA " + siege.sides[outcome.winner].name;
}

}  // namespace obleg::player
