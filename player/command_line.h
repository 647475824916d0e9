// The player's entry decisions: which argument is the replay path, what is
// echoed for each argument, and which style an answer to the prompt selects.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "player/playback.h"
#include "replay/replay_contract.h"

namespace obleg::player {

struct PlayerArguments {
  std::string replayPath;          // empty: ask with the file dialog
  std::vector<std::string> echo;   // the lines printed for the arguments
};

// Arguments (without the program name) in order, up to the first empty one:
// surrounding double quotes are removed; one longer than 3 characters becomes
// the replay path, a later one replacing an earlier one.
PlayerArguments readPlayerArguments(const std::vector<std::string>& args);

// The speed index of a multiplier as the field shows it without its "x"
// ("0.5", "1", ... "32"); -1 for any other text.
int speedFromText(const std::string& text);

// The answer to "Wybierz styl prezentacji (2 lub 3):": its number rounded
// half to even; 3 selects style 3, anything else style 2.
PresentationStyle styleFromAnswer(const std::string& answer);

// Our own options, given as "--name" arguments.
struct HeadlessRequest {
  enum class Kind { kSnapshot, kFrames } kind = Kind::kSnapshot;
  int event = 0;                 // --snapshot
  std::string output;            // PNG file (--snapshot) or folder (--frames)
  PresentationStyle style = PresentationStyle::kActorWalks;
  int speed = replay::kStartSpeed;  // --speed, as an index into the contract's speeds
  bool debug = false;               // --debug: the frame counters on the picture
  std::string replayPath;
};

struct OwnOptions {
  bool help = false;
  bool version = false;
  bool debug = false;  // --debug without --snapshot/--frames: the window with the counters
  std::vector<std::string> windowArgs;  // the window's arguments then (the path, if any)
  std::optional<HeadlessRequest> headless;
  std::string error;  // a usage problem, to be shown with the help text
};

// True when any argument begins with "--": then every argument is read as
// our own options rather than by the rule above.
bool hasOwnOptions(const std::vector<std::string>& args);
OwnOptions readOwnOptions(const std::vector<std::string>& args);

std::string helpText();

}  // namespace obleg::player
