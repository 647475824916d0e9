// What the analyzer's replay writer, the desktop player and the browser
// player agree on: event types, capacities and bounds, the screen layout,
// the playback clocks and speeds, and the keys.
//
// The block between the "js-begin" and "js-end" marks is also turned into
// the browser's replay_contract.js at build time
// (cmake/replay_contract_js.cmake), so it keeps to the C++ that reads the
// same in JavaScript: "inline constexpr TYPE kName = VALUE;" or
// "inline constexpr TYPE kName[] = {...};" with TYPE int or const char*,
// values made of int literals, plain strings, earlier constants and + - *
// (no division, no casts), braces only for arrays. The generator refuses
// anything else, naming the line.
#pragma once

#include <cstdint>

namespace obleg::replay {

// js-begin

// Event types of a kind-2 line.
inline constexpr int kEventHit = 0;
inline constexpr int kEventMiss = 1;
inline constexpr int kEventDodge = 2;
inline constexpr int kEventCritical = 3;
inline constexpr int kEventDeath = 4;
inline constexpr int kEventHeal = 5;
inline constexpr int kEventSpell = 6;
// Types from here on are not animated: playback shows them for one tick.
inline constexpr int kFirstUnanimatedType = 4;
// Names of the types, shown in the event's box; the table has room for 8.
inline constexpr const char* kEventNames[] = {
    "ATAKUJE BRONIA", "ATAK CHYBIONY", "UNIK", "CIOS KRYTYCZNY", "GINIE",
    "UZDROWIENIE/TCHNIENIE", "LELUM POLELUM", ""};
inline constexpr const char* kRaceNames[] = {"Ssak", "Lapacz Mysli", "Wladca Zwierzat",
                                             "Kultysta", "Potepiony"};

// Capacities of the players: up to 100 fighters a side (slots 0-99) and
// participant numbers 0-199. The analyzer writes every participant of a side,
// however many; the format's first tables held 46 a side and 101 in all.
inline constexpr int kMaxFighters = 200;
inline constexpr int kSlotsPerSide = 100;
// Events are kept however many there are; a file beyond these bounds is
// refused as hostile rather than read.
inline constexpr int kMaxFileBytes = 64 * 1024 * 1024;
inline constexpr int kMaxFileLines = 1000000;

// The screen: 800 x 600, fighters in 40-pixel cells walking 10 pixels a tick.
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;
inline constexpr int kCentreX = 400;
inline constexpr int kCentreY = 300;
inline constexpr int kCellSize = 40;
inline constexpr int kStep = 10;
// Fighters stand in columns 100 pixels apart, of 40-pixel rows, the first
// row's cell at y 20 and the last at y 500, each with its nick beside it.
// Columns from the fourth on stand under the event's box and arrow at the top
// centre, so they begin lower, at y 120: a side holds 49 so.
inline constexpr int kFirstRowTop = 20;
inline constexpr int kLastRowTop = 500;
inline constexpr int kCentreColumn = 3;
inline constexpr int kCentreColumnTop = 120;
inline constexpr int kSpreadSideCapacity = 3 * 13 + 10;
// A larger side stands closer: columns 50 pixels apart from the screen's
// edge (x 10 on the left, 750 on the right), rows 30 apart from y 34 to 514
// (the clan headers end at y 33; a highlighted cell's frame ends at 549,
// above the texts), and no nick beside the cell (the current event, whose
// label faces the centre there, and the tooltip name its fighters). Six such columns, all clear of the event's box,
// hold a side.
inline constexpr int kCloseColumnWidth = 50;
inline constexpr int kCloseRowHeight = 30;
inline constexpr int kCloseFirstRowTop = 34;
inline constexpr int kCloseLastRowTop = 514;
// Style 3: ticks standing together before the blow and after it.
inline constexpr int kMeetTicks = 20;
inline constexpr int kAfterTicks = 30;

// The progress bar's outline (both corners drawn); the seek area is the
// part strictly inside kBarLeft < x < kBarRight, kBarTop < y < screen height.
inline constexpr int kBarLeft = 5;
inline constexpr int kBarTop = kScreenHeight - 25;
inline constexpr int kBarRight = kScreenWidth - 5;
inline constexpr int kBarBottom = kScreenHeight - 5;
inline constexpr int kBarWidth = kBarRight - kBarLeft;  // the fill's scale: W - 10
// Round marks: 3-pixel ticks at the bar's top edge where a round begins.
inline constexpr int kRoundMarkHeight = 3;
inline constexpr int kRoundMarkColour = 0x888888;

// The playback clocks, in microseconds.
inline constexpr int kFrameInterval = 50'000;  // 20 frames a second
inline constexpr int kInputInterval = 10'000;  // 100 looks at the input
inline constexpr int kLogicInterval = 14'000;  // about 71 logic ticks a second

// Speeds of keys 1-7: the logic interval (a multiple of kLogicInterval) and
// the steps taken per tick. Speed 1 (1x) is where playback starts.
inline constexpr int kSpeedIntervals[] = {2, 1, 1, 1, 1, 1, 1};
inline constexpr int kSpeedSteps[] = {1, 1, 2, 4, 8, 16, 32};
// As shown on the field: "x" stands for the multiplication sign, which the
// 8 x 8 font does not have.
inline constexpr const char* kSpeedNames[] = {"x0.5", "x1", "x2", "x4", "x8", "x16", "x32"};
inline constexpr int kStartSpeed = 1;

// What a key does, the same in both players.
inline constexpr int kCommandNone = 0;
inline constexpr int kCommandPause = 1;       // start / pause
inline constexpr int kCommandQuit = 2;        // desktop: end; browser: pause
inline constexpr int kCommandSpeed = 3;       // + speed index (keys 1-7)
inline constexpr int kCommandNextEvent = 10;  // pauses, then one event on
inline constexpr int kCommandPreviousEvent = 11;
inline constexpr int kCommandNextRound = 12;
inline constexpr int kCommandPreviousRound = 13;
inline constexpr int kCommandFirstEvent = 14;
inline constexpr int kCommandLastEvent = 15;
inline constexpr int kCommandKeyList = 16;
// Key names as a browser reports them (KeyboardEvent.key) with their
// commands; the desktop player maps its keys onto the same names. Arrow
// keys repeat while held.
inline constexpr const char* kKeyNames[] = {
    " ", "Escape", "1", "2", "3", "4", "5", "6", "7", "ArrowRight", "ArrowLeft",
    "PageDown", "PageUp", "Home", "End", "h", "H"};
inline constexpr int kKeyCommands[] = {
    kCommandPause, kCommandQuit, kCommandSpeed + 0, kCommandSpeed + 1, kCommandSpeed + 2,
    kCommandSpeed + 3, kCommandSpeed + 4, kCommandSpeed + 5, kCommandSpeed + 6,
    kCommandNextEvent, kCommandPreviousEvent, kCommandNextRound, kCommandPreviousRound,
    kCommandFirstEvent, kCommandLastEvent, kCommandKeyList, kCommandKeyList};

// js-end

// The event types as the writer names them.
enum class EventType {
  kHit = kEventHit,
  kMiss = kEventMiss,
  kDodge = kEventDodge,
  kCritical = kEventCritical,
  kDeath = kEventDeath,
  kHeal = kEventHeal,
};

inline constexpr int kSpeedCount = static_cast<int>(sizeof kSpeedSteps / sizeof kSpeedSteps[0]);
inline constexpr int kKeyCount = static_cast<int>(sizeof kKeyCommands / sizeof kKeyCommands[0]);
static_assert(sizeof kKeyNames / sizeof kKeyNames[0] == kKeyCount);
static_assert(sizeof kSpeedNames / sizeof kSpeedNames[0] == kSpeedCount);
static_assert(sizeof kSpeedIntervals / sizeof kSpeedIntervals[0] == kSpeedCount);
static_assert(kCentreX * 2 == kScreenWidth && kCentreY * 2 == kScreenHeight);
// A close side's six columns hold a full side.
static_assert(6 * ((kCloseLastRowTop - kCloseFirstRowTop) / kCloseRowHeight + 1) >= kSlotsPerSide);

// The command of a key name; kCommandNone for a key without one.
constexpr int commandOfKey(const char* name) {
  for (int i = 0; i < kKeyCount; ++i) {
    const char* a = kKeyNames[i];
    const char* b = name;
    while (*a != '\0' && *a == *b) ++a, ++b;
    if (*a == *b) return kKeyCommands[i];
  }
  return kCommandNone;
}

}  // namespace obleg::replay
