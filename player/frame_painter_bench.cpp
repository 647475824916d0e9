// Drawing one frame of a large siege: 46 fighters a side (as many as a
// report's card lists hold), an event in its damage phase, the mouse over a
// fighter. The loop allows 50 ms a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "player/frame_painter.h"
#include "replay/glyphs_8x8.h"
#include "replay/replay_format.h"

namespace obleg::player {
namespace {

Siege largestSiege() {
  std::string text;
  for (int side = 0; side < 2; ++side)
    for (int slot = 0; slot < 46; ++slot)
      text += replay::replayFighterLine({side, slot, "Wojownik\xb3" + std::to_string(slot),
                                 side == 0 ? "Klan \xa3ucznik\xf3w" : "Bractwo Stali", slot % 5,
                                 50, "Kobieta", 1000 + slot, 40, 50}) +
              "\r\n";
  for (int e = 0; e < 2000; ++e)
    text += replay::replayEventLine(e / 50, e % 2, e % 4, e % 46, 46 + (e * 7) % 46, "Miecz",
                                    150) +
            "\r\n";
  return buildSiege(readReplayLines(text));
}

void BM_DrawFrameOf92Fighters(benchmark::State& state) {
  Siege siege = largestSiege();
  Playback playback;
  seekToEvent(siege, playback, 1000);  // many fighters down: circles and bars
  playback.phase = 3;
  FrameView view;
  view.mouseX = 380;  // over a side-1 fighter of the fourth column
  view.mouseY = 40;
  platform::Canvas canvas(kScreenWidth, kScreenHeight, replay::glyphs8x8());
  for (auto _ : state) {
    drawFrame(canvas, siege, playback, view);
    benchmark::DoNotOptimize(canvas.pixel(400, 100));
  }
}
BENCHMARK(BM_DrawFrameOf92Fighters)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace obleg::player
