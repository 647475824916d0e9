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
#include "replay/glyphs_8x8.h"

namespace obleg {

namespace {

bool writeFrame(Canvas& canvas, const std::string& path, std::ostream& errors) {
  std::string error;
  if (writePng(path, canvas.width(), canvas.height(), canvas.rgbRows(), error)) return true;
  errors << "nie mozna zapisac " << path << ": " << error << "\n";
  return false;
}

std::string frameName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "klatka_%05d.png", number);
  return name;
}

// The loop as it runs in the window, in 1 ms passes of simulated time from
// the first frame, playing from the start without pauses; every frame it
// draws is written, the last one when every event has been played.
int writeAllFrames(Canvas& canvas, Siege& siege, const HeadlessRequest& request,
                   std::ostream& out, std::ostream& errors) {
  std::error_code error;
  const std::filesystem::path folder = pathFromUtf8(request.output);
  std::filesystem::create_directories(folder, error);
  Playback playback;
  LoopSchedule schedule(0);
  int written = 0;
  for (int64_t now = 0;; now += 1000) {
    if (schedule.frameDue(now)) {
      FrameView view;
      view.framesPerSecond = schedule.framesPerSecond();
      view.logicTicksPerSecond = schedule.logicTicksPerSecond();
      drawFrame(canvas, siege, playback, view);
      const std::string path = utf8FromPath(folder / frameName(written));
      if (!writeFrame(canvas, path, errors)) return 1;
      ++written;
      if (playback.current >= siege.eventCount()) break;
    }
    if (schedule.logicDue(now)) advance(siege, playback, request.style);
    schedule.secondDue(now);
  }
  out << "klatki: " << written << " w " << request.output << "\n";
  return 0;
}

}  // namespace

int runHeadless(const HeadlessRequest& request, std::ostream& out, std::ostream& errors) {
  std::optional<Siege> siege = loadSiegeFile(request.replayPath);
  if (!siege) {
    errors << "nie mozna odczytac pliku powtorki: " << request.replayPath << "\n";
    return 1;
  }
  for (const std::string& line : siege->skipped) errors << line << "\n";
  Canvas canvas(kScreenWidth, kScreenHeight, glyphs8x8());
  if (!canvas.valid()) {
    errors << "brak powierzchni do rysowania\n";
    return 1;
  }
  if (request.kind == HeadlessRequest::Kind::kFrames)
    return writeAllFrames(canvas, *siege, request, out, errors);

  Playback playback;
  seekToEvent(*siege, playback, request.event);
  drawFrame(canvas, *siege, playback, FrameView{});
  return writeFrame(canvas, request.output, errors) ? 0 : 1;
}

}  // namespace obleg
