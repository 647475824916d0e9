#include "player/frame_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "player/texts.h"

namespace obleg::player {

namespace {

constexpr int W = kScreenWidth;
constexpr int H = kScreenHeight;
constexpr int cx = kCentreX;

int textWidth(const std::string& text) { return 8 * static_cast<int>(text.size()); }

// The life bar over a cell: a 777733 box, then the 33DD33 part for the life
// left. An empty bar has no green part at all (not a one-pixel sliver).
void drawLifeBar(platform::Canvas& canvas, const ReplayFighter& f) {
  canvas.box(f.x, f.y, f.x + kCellSize, f.y + 5, 0x777733);
  const int w = f.maxHp > 0 ? static_cast<int>(std::floor(static_cast<double>(f.hp) / f.maxHp *
                                                          kCellSize))
                            : 0;
  if (w > 0) canvas.box(f.x, f.y, f.x + w, f.y + 5, 0x33DD33);
}

// Background: one box over the whole screen in 00192D.
void drawBackground(platform::Canvas& canvas) { canvas.box(0, 0, W, H, 0x00192D); }

// Each fighter: a side-coloured box in its cell with the life bar while he
// stands, a CCCCCC filled circle of radius 10 once his death has been played;
// the short nick beside it, unless its side stands close.
void drawFighters(platform::Canvas& canvas, const Siege& siege) {
  for (const ReplaySide& side : siege.sides) {
    for (int n : side.members) {
      const ReplayFighter& f = siege.fighters[n];
      const platform::Rgb colour = kSideColours[f.side];
      if (!f.down) {
        canvas.box(f.x + 10, f.y + 10, f.x + 30, f.y + 30, colour);
        drawLifeBar(canvas, f);
      } else {
        canvas.filledCircle(f.x + 20, f.y + 20, 10, 0xCCCCCC);
      }
      if (f.labelled) canvas.text(f.x + f.labelDx, f.y + f.labelDy, f.shortNick, colour);
    }
  }
}

// A fighter of the current event: AAAAAA frame box, side-coloured box, life
// bar (alive or not), and the short nick on a 000033 box outlined in CCCCCC.
void drawHighlighted(platform::Canvas& canvas, const ReplayFighter& f) {
  const platform::Rgb colour = kSideColours[f.side];
  canvas.box(f.x + 5, f.y + 5, f.x + 35, f.y + 35, 0xAAAAAA);
  canvas.box(f.x + 10, f.y + 10, f.x + 30, f.y + 30, colour);
  drawLifeBar(canvas, f);
  const int lx = f.x + f.labelDx;
  const int ly = f.y + f.labelDy;
  const int tw = textWidth(f.shortNick);
  canvas.box(lx - 3, ly - 8, lx + tw + 3, ly + 14, 0x000033);
  canvas.outline(lx - 3, ly - 8, lx + tw + 3, ly + 14, 0xCCCCCC);
  canvas.text(lx, ly, f.shortNick, colour);
}

// The arrow in CC0000 from the acting side to the other: three lines make a
// triangle, our flood fill fills it from inside, a box makes the shaft.
void drawArrow(platform::Canvas& canvas, int side) {
  constexpr platform::Rgb kRed = 0xCC0000;
  if (side == 0) {
    canvas.line(cx, 90, cx + 60, 100, kRed);
    canvas.line(cx, 110, cx + 60, 100, kRed);
    canvas.line(cx, 90, cx, 110, kRed);
    canvas.floodFill(cx + 10, 100, kRed, kRed);
    canvas.box(cx - 60, 97, cx, 103, kRed);
  } else {
    canvas.line(cx - 60, 100, cx, 90, kRed);
    canvas.line(cx - 60, 100, cx, 110, kRed);
    canvas.line(cx, 90, cx, 110, kRed);
    canvas.floodFill(cx - 10, 100, kRed, kRed);
    canvas.box(cx, 97, cx + 60, 103, kRed);
  }
}

// The current event (none once every event has been played): its fighters
// highlighted (for a death or a heal only the one it names), its box from
// phase 2 on or whenever playback is paused, the arrow of an animated event.
void drawCurrentEvent(platform::Canvas& canvas, const Siege& siege, const Playback& playback,
                      bool paused) {
  if (playback.current >= siege.eventCount()) return;
  const ReplayEvent& event = siege.events[playback.current];
  const bool animated = event.type < kFirstUnanimatedType;
  drawHighlighted(canvas, siege.fighters[event.actor]);
  if (animated && event.target >= 0) drawHighlighted(canvas, siege.fighters[event.target]);
  if (playback.phase > 1 || paused) {
    canvas.box(cx - 75, 41, cx + 75, 84, 0x000000);
    canvas.outline(cx - 76, 40, cx + 76, 85, 0xDDDDDD);
    const std::string name = eventName(event.type);
    canvas.text(cx - textWidth(name) / 2, 50, name, kDefaultTextColour);
    if (animated)
      canvas.text(cx - 30, 70, "DMG: " + std::to_string(event.damage), kDefaultTextColour);
    else if (event.type == replay::kEventHeal)
      canvas.text(cx - 30, 70, "HP: +" + std::to_string(event.damage), kDefaultTextColour);
  }
  if (animated) drawArrow(canvas, event.side);
  canvas.text(10, H - 50, eventSentence(siege, event), kDefaultTextColour);
}

// Clan names and the sides' totals, each on a 000033 box outlined in CCCCCC.
void drawClanHeaders(platform::Canvas& canvas, const Siege& siege) {
  const std::string& name0 = siege.sides[0].name;
  const std::string& name1 = siege.sides[1].name;
  const int w0 = textWidth(name0);
  const int w1 = textWidth(name1);
  const int x1 = W - w1 - 50;
  canvas.box(45, 5, w0 + 55, 20, 0x000033);
  canvas.outline(45, 5, w0 + 55, 20, 0xCCCCCC);
  canvas.text(50, 10, name0, kDefaultTextColour);
  canvas.box(x1 - 5, 5, x1 + w1 + 5, 20, 0x000033);
  canvas.outline(x1 - 5, 5, x1 + w1 + 5, 20, 0xCCCCCC);
  canvas.text(x1, 10, name1, kDefaultTextColour);
  const int xa = w0 + 100;
  canvas.box(xa - 5, 5, xa + 100, 33, 0x000033);
  canvas.outline(xa - 5, 5, xa + 100, 33, 0xCCCCCC);
  canvas.box(x1 - 127, 5, x1 - 30, 33, 0x000033);
  canvas.outline(x1 - 127, 5, x1 - 30, 33, 0xCCCCCC);
  canvas.text(xa, 10, "DMG: " + std::to_string(siege.sides[0].damageDealt), kDefaultTextColour);
  canvas.text(x1 - 122, 10, "DMG: " + std::to_string(siege.sides[1].damageDealt),
              kDefaultTextColour);
  canvas.text(xa, 20, "HP: " + std::to_string(siege.sides[0].lifeNow), kDefaultTextColour);
  canvas.text(x1 - 122, 20, "HP: " + std::to_string(siege.sides[1].lifeNow), kDefaultTextColour);
}

// The progress bar: DDDDDD outline, 000000 inside, 00BB00 for the events
// played (nothing green before the first one, or without events).
void drawProgressBar(platform::Canvas& canvas, const Siege& siege, const Playback& playback) {
  using replay::kBarBottom;
  using replay::kBarLeft;
  using replay::kBarRight;
  using replay::kBarTop;
  canvas.outline(kBarLeft, kBarTop, kBarRight, kBarBottom, 0xDDDDDD);
  canvas.box(kBarLeft + 1, kBarTop + 1, kBarRight - 1, kBarBottom - 1, 0x000000);
  if (siege.eventCount() == 0) return;
  const int p = barPosition(siege, playback.current);
  if (p > 0) canvas.box(kBarLeft + 1, kBarTop + 1, kBarLeft + 1 + p, kBarBottom - 1, 0x00BB00);
  // A mark where each round after the first begins.
  for (int start : siege.roundStarts) {
    const int x = kBarLeft + 1 + barPosition(siege, start);
    canvas.box(x, kBarTop + 1, x, kBarTop + replay::kRoundMarkHeight, replay::kRoundMarkColour);
  }
}

// The line between the sentence and the bar: "PAUZA" and the speed on the
// left, what loading left out in the middle, the key hint on the right.
void drawStatusLine(platform::Canvas& canvas, const Siege& siege, const FrameView& view) {
  constexpr int y = H - 36;
  std::string left = view.paused ? "PAUZA " : "";
  left += replay::kSpeedNames[std::clamp(view.speed, 0, replay::kSpeedCount - 1)];
  canvas.text(10, y, left, kDefaultTextColour);
  if (siege.skippedLines.total() > 0) {
    const std::string skipped = "pominieto linii: " + std::to_string(siege.skippedLines.total());
    canvas.text(cx - textWidth(skipped) / 2, y, skipped, kDefaultTextColour);
  }
  const std::string hint = "H - klawisze";
  canvas.text(W - 10 - textWidth(hint), y, hint, kDefaultTextColour);
}

// Once every event has been played: who won, where the sentence stood.
void drawClosingLine(platform::Canvas& canvas, const Siege& siege, const Playback& playback) {
  if (playback.current < siege.eventCount() || siege.eventCount() == 0) return;
  const std::string line = closingLine(siege);
  canvas.text(cx - textWidth(line) / 2, H - 50, line, kDefaultTextColour);
}

// Over the bar: the round and number of the event a click there would seek to.
void drawBarTooltip(platform::Canvas& canvas, const Siege& siege, const FrameView& view) {
  if (!overProgressBar(view.mouseX, view.mouseY)) return;
  const int t = eventAtBar(siege, view.mouseX);
  canvas.box(cx - 99, H - 54, cx + 99, H - 28, 0x000000);
  canvas.outline(cx - 100, H - 55, cx + 100, H - 27, 0xDDDDDD);
  canvas.text(cx - 40, H - 50, "RUNDA: " + std::to_string(roundAt(siege, t)), kDefaultTextColour);
  canvas.text(cx - 40, H - 40, std::to_string(t) + " / " + std::to_string(siege.eventCount()),
              kDefaultTextColour);
}

// The hovered fighter's card: 000000 box outlined in DDDDDD, right of the
// cell near the left edge, else left of it.
void drawFighterTooltip(platform::Canvas& canvas, const Siege& siege, const FrameView& view) {
  const int n = hoveredFighter(siege, view.mouseX, view.mouseY);
  if (n < 0) return;
  const ReplayFighter& f = siege.fighters[n];
  const int b = std::max(textWidth(f.nick) + 10, 150);
  const int bx = f.x < 100 ? f.x + 45 : f.x - b - 5;
  canvas.box(bx, f.y - 20, bx + b, f.y + 40, 0x000000);
  canvas.outline(bx, f.y - 20, bx + b, f.y + 40, 0xDDDDDD);
  const int x = bx + 5;
  canvas.text(x, f.y - 17, f.nick, kDefaultTextColour);
  canvas.text(x, f.y - 8, f.sex, kDefaultTextColour);
  canvas.text(x, f.y + 1, raceName(f.race), kDefaultTextColour);
  canvas.text(x, f.y + 10, "HP: " + std::to_string(f.hp) + "/" + std::to_string(f.maxHp),
              kDefaultTextColour);
  canvas.text(x, f.y + 19, "Zwina: " + std::to_string(f.agility), kDefaultTextColour);
  canvas.text(x, f.y + 28, "Spost: " + std::to_string(f.perception), kDefaultTextColour);
}

// The list of keys (H): 000000 box outlined in DDDDDD under the arrow.
void drawKeyList(platform::Canvas& canvas) {
  static const char* const kLines[] = {
      "Spacja      start / pauza",    "Esc         koniec",
      "1-7         tempo x0.5-x32",   "<- ->       zdarzenie (pauza)",
      "PgUp PgDn   runda",            "Home End    pierwsze / ostatnie",
      "klik pasek  skok",             "H           schowaj liste",
  };
  canvas.box(cx - 130, 120, cx + 130, 210, 0x000000);
  canvas.outline(cx - 130, 120, cx + 130, 210, 0xDDDDDD);
  int y = 126;
  for (const char* line : kLines) {
    canvas.text(cx - 122, y, line, kDefaultTextColour);
    y += 10;
  }
}

}  // namespace

int hoveredFighter(const Siege& siege, int mouseX, int mouseY) {
  int hovered = -1;
  for (int n = 0; n < static_cast<int>(siege.fighters.size()); ++n) {
    const ReplayFighter& f = siege.fighters[n];
    if (f.x < mouseX && mouseX < f.x + kCellSize && f.y < mouseY && mouseY < f.y + kCellSize)
      hovered = n;
  }
  return hovered;
}

bool overProgressBar(int mouseX, int mouseY) {
  return replay::kBarTop < mouseY && mouseY < H && replay::kBarLeft < mouseX &&
         mouseX < replay::kBarRight;
}

int barPosition(const Siege& siege, int index) {
  if (siege.eventCount() == 0) return 0;
  return static_cast<int>(
      std::floor(static_cast<double>(replay::kBarWidth) / siege.eventCount() * index));
}

std::string eventSentence(const Siege& siege, const ReplayEvent& event) {
  const std::string actor = siege.fighters[event.actor].nick;
  if (event.type == replay::kEventDeath) return actor + " GINIE";
  if (event.type == replay::kEventHeal)
    return actor + ": " + eventName(event.type) + " (" + event.weapon + "), +" +
           std::to_string(event.damage) + " HP.";
  if (event.type >= kFirstUnanimatedType) return actor + ": " + eventName(event.type);
  const std::string target = event.target >= 0 ? siege.fighters[event.target].nick : "";
  // "bronią": the ą is Windows-1250 B9.
  return actor + " atakuje " + target + ", broni\xb9 " + event.weapon + ", zadaje " +
         std::to_string(event.damage) + " dmg.";
}

int eventAtBar(const Siege& siege, int mouseX) {
  return static_cast<int>(
      std::floor(static_cast<double>(siege.eventCount()) / replay::kBarWidth *
                     (mouseX - replay::kBarLeft) + 0.5));
}

void drawFrame(platform::Canvas& canvas, const Siege& siege, const Playback& playback,
               const FrameView& view) {
  drawBackground(canvas);
  drawFighters(canvas, siege);
  drawCurrentEvent(canvas, siege, playback, view.paused);
  drawClosingLine(canvas, siege, playback);
  drawClanHeaders(canvas, siege);
  drawProgressBar(canvas, siege, playback);
  drawStatusLine(canvas, siege, view);
  drawBarTooltip(canvas, siege, view);
  drawFighterTooltip(canvas, siege, view);
  canvas.text(cx - 110, H - 18,
              "POSTEP OBLEZENIA -> RUNDA: " + std::to_string(roundAt(siege, playback.current)),
              kDefaultTextColour);
  if (view.debug)
    canvas.text(0, 0,
                "FPS: " + std::to_string(view.framesPerSecond) +
                    ", logika: " + std::to_string(view.logicTicksPerSecond),
                kDefaultTextColour);
  if (view.showKeys) drawKeyList(canvas);
}

}  // namespace obleg::player
