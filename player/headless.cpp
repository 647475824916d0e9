/*
 * Makes replay pictures without a window. runHeadless loads the siege file, reports skipped lines,
 * makes an 800x600-size canvas, then either draws one paused frame at a chosen event into a single
 * PNG, or hands over to writeAllFrames. writeAllFrames steps the window's LoopSchedule through
 * simulated time and writes every drawn frame as a numbered PNG. Each failure writes a message to
 * `errors` and gives exit code 1.
 */
#include "player/headless.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/surface/canvas.h"
#include "platform/surface/png_file.h"
#include "player/frame_painter.h"
#include "player/loop_schedule.h"
#include "player/siege_file.h"
#include "player/terminal_text.h"
#include "replay/glyphs_8x8.h"

namespace obleg::player {

namespace {

// Writes the canvas rows as a PNG. On failure it reports the path and writePng's message and
// returns false, so callers stop with exit code 1.
bool writeFrame(platform::Canvas& canvas, const std::string& path, std::ostream& errors) {
  std::string error;
  if (platform::writePng(path, canvas.width(), canvas.height(), canvas.rgbRows(), error))
    return true;
  errors << "nie mozna zapisac " << path << ": " << error << "\n";
  return false;
}

std::string frameName(int number) {
  char name[32];
  // Zero-pads to five digits so file names sort in frame order, for example 69 gives
  // klatka_00069.png.
  std::snprintf(name, sizeof name, "klatka_%05d.png", number);
  return name;
}

bool isFrameName(const std::string& name) {
  // "klatka_" has 7 characters and ".png" has 4, so a size above 11 needs at least one character
  // between them.
  return name.rfind("klatka_", 0) == 0 && name.size() > 11 &&
         name.compare(name.size() - 4, 4, ".png") == 0;
}

// A folder that already holds frames is refused: an old siege's frames
// would otherwise mix into the new ones.
bool folderHoldsFrames(const std::filesystem::path& folder) {
  // A folder that cannot be listed counts as empty, so frames may then be written into it.
  for (const std::string& name : platform::listFileNames(folder).value_or(std::vector<std::string>{}))
    if (isFrameName(name)) return true;
  return false;
}

// The loop as it runs in the window, in 1 ms passes of simulated time from
// the first frame, playing from the start without pauses at the requested
// speed; every frame it draws is written, the last one when every event has
// been played.
int writeAllFrames(platform::Canvas& canvas, Siege& siege, const HeadlessRequest& request,
                   std::ostream& out, std::ostream& errors) {
  const std::filesystem::path folder = platform::pathFromUtf8(request.output);
  if (folderHoldsFrames(folder)) {
    errors << forTerminal("katalog " + pathAsFontText(request.output) +
                          " zawiera ju\xbf klatki (klatka_*.png); podaj pusty katalog") << "\n";
    return 1;
  }
  platform::createFolders(folder);
  Playback playback;
  // With start 0 the first pass at time 0 both draws and runs a logic tick.
  LoopSchedule schedule(0);
  // The speed picks a multiplier that stretches the logic interval.
  schedule.setLogicInterval(kLogicInterval * replay::kSpeedIntervals[request.speed]);
  int written = 0;
  // Simulated microseconds, 1000 per pass. Nothing sleeps, so the run takes only as long as
  // drawing and writing.
  for (int64_t now = 0;; now += 1000) {
    if (schedule.frameDue(now)) {
      FrameView view;
      view.framesPerSecond = schedule.framesPerSecond();
      view.logicTicksPerSecond = schedule.logicTicksPerSecond();
      view.speed = request.speed;
      view.debug = request.debug;
      drawFrame(canvas, siege, playback, view);
      const std::string path = platform::utf8FromPath(folder / frameName(written));
      if (!writeFrame(canvas, path, errors)) return 1;
      ++written;
      // The end is checked after writing, so the frame showing the finished siege is kept. Two
      // hits whose last tick runs at 3430 ms end with the frame at 3450 ms, the 70th.
      if (playback.current >= siege.eventCount()) break;
    }
    // Logic runs after drawing in each pass, in the order the schedule expects. Each tick takes
    // the speed's number of steps.
    if (schedule.logicDue(now))
      for (int i = 0; i < replay::kSpeedSteps[request.speed]; ++i)
        advance(siege, playback, request.style);
    // Closes each simulated second so the next frames show its counts.
    schedule.secondDue(now);
  }
  out << "klatki: " << written << " w " << request.output << "\n";
  return 0;
}

}  // namespace

int runHeadless(const HeadlessRequest& request, std::ostream& out, std::ostream& errors) {
  LoadedSiege loaded = loadSiegeFile(request.replayPath);
  if (!loaded.siege) {
    errors << forTerminal(loaded.error) << "\n";
    return 1;
  }
  Siege* siege = &*loaded.siege;
  // Skipped lines are only reported; playback goes on with the rest.
  for (const std::string& line : siege->skipped) errors << forTerminal(line) << "\n";
  platform::Canvas canvas(kScreenWidth, kScreenHeight, replay::glyphs8x8());
  if (!canvas.valid()) {
    errors << "brak powierzchni do rysowania\n";
    return 1;
  }
  if (request.kind == HeadlessRequest::Kind::kFrames)
    return writeAllFrames(canvas, *siege, request, out, errors);

  Playback playback;
  // Snapshot mode: seek straight to the requested event and draw one paused frame.
  seekToEvent(*siege, playback, request.event);
  FrameView view;
  view.paused = true;
  view.debug = request.debug;
  drawFrame(canvas, *siege, playback, view);
  return writeFrame(canvas, request.output, errors) ? 0 : 1;
}

}  // namespace obleg::player
