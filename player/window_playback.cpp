#include "player/window_playback.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "player/frame_painter.h"
#include "player/loop_schedule.h"

namespace obleg {

namespace {

int64_t microsecondsNow() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Playback speeds of keys 1-5: the interval between logic ticks and the
// steps taken in each; 1x is one step every 14 ms.
struct Speed {
  int64_t interval;
  int steps;
};
constexpr Speed kSpeeds[] = {{2 * kLogicInterval, 1}, {kLogicInterval, 1}, {kLogicInterval, 2},
                             {kLogicInterval, 4},     {kLogicInterval, 8}};

class PlaybackSession {
 public:
  PlaybackSession(SurfaceWindow& window, Canvas& canvas, Siege& siege, PresentationStyle style)
      : window_(window), canvas_(canvas), siege_(siege), style_(style),
        schedule_(microsecondsNow()) {}

  void run() {
    while (running_) {
      // At most 5 ms, and no longer than until the next section is due.
      const int64_t wait = std::min<int64_t>(5'000, schedule_.untilNextDue(microsecondsNow()));
      std::this_thread::sleep_for(std::chrono::microseconds(wait));
      const int64_t now = microsecondsNow();
      if (schedule_.frameDue(now)) drawAndShow();
      if (schedule_.inputDue(now)) readInput();
      if (schedule_.logicDue(now) && !paused_) {
        for (int i = 0; i < kSpeeds[speed_].steps; ++i) advance(siege_, playback_, style_);
      }
      schedule_.secondDue(now);
    }
  }

 private:
  void drawAndShow() {
    view_.framesPerSecond = schedule_.framesPerSecond();
    view_.logicTicksPerSecond = schedule_.logicTicksPerSecond();
    drawFrame(canvas_, siege_, playback_, view_);
    window_.show(canvas_);
  }

  void seek(int index) { seekToEvent(siege_, playback_, index); }

  void readInput() {
    const WindowInput input = window_.look();
    view_.mouseX = input.mouseX;
    view_.mouseY = input.mouseY;
    // A press that went down and up between two looks counts as well.
    const bool pressed = input.leftPressed || (input.leftDown && !leftWasDown_);
    if (pressed && overProgressBar(input.mouseX, input.mouseY))
      seek(eventAtBar(siege_, input.mouseX));
    leftWasDown_ = input.leftDown;
    if (input.closed) running_ = false;
    for (Key key : input.keysPressed) press(key);
  }

  void press(Key key) {
    switch (key) {
      case Key::kEscape: running_ = false; break;
      case Key::kSpace: paused_ = !paused_; break;
      case Key::kOne: setSpeed(0); break;
      case Key::kTwo: setSpeed(1); break;
      case Key::kThree: setSpeed(2); break;
      case Key::kFour: setSpeed(3); break;
      case Key::kFive: setSpeed(4); break;
      case Key::kRight:
        if (paused_) seek(std::min(playback_.current + 1, siege_.eventCount()));
        break;
      case Key::kLeft:
        if (paused_) seek(std::max(playback_.current - 1, 0));
        break;
      case Key::kPageDown: seek(nextRoundStart(siege_, playback_.current)); break;
      case Key::kPageUp: seek(previousRoundStart(siege_, playback_.current)); break;
      case Key::kHome: seek(0); break;
      case Key::kEnd: seek(std::max(siege_.eventCount() - 1, 0)); break;
      case Key::kH: view_.showKeys = !view_.showKeys; break;
      default: break;
    }
  }

  void setSpeed(int index) {
    speed_ = index;
    schedule_.setLogicInterval(kSpeeds[index].interval);
  }

  SurfaceWindow& window_;
  Canvas& canvas_;
  Siege& siege_;
  const PresentationStyle style_;
  LoopSchedule schedule_;
  Playback playback_;
  FrameView view_;
  bool running_ = true;
  bool paused_ = true;
  bool leftWasDown_ = false;
  int speed_ = 1;
};

}  // namespace

void runPlayback(SurfaceWindow& window, Canvas& canvas, Siege& siege, PresentationStyle style) {
  PlaybackSession(window, canvas, siege, style).run();
}

}  // namespace obleg
