/*
 * Runs the window's playback loop until the siege is quit or the window is closed. On each pass it
 * sleeps briefly, then draws a frame, reads input and advances the siege, each only when the
 * LoopSchedule says that section is due. The session holds references to the window, canvas and
 * siege, and owns the playback position, the view state, the pause flag and the speed. Input acts
 * through press and seek; press maps commands onto seeks, pause changes and speed changes.
 */
#include "player/window_playback.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "player/frame_painter.h"
#include "player/key_commands.h"
#include "player/loop_schedule.h"
#include "replay/replay_contract.h"

namespace obleg::player {

namespace {

int64_t microsecondsNow() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

class PlaybackSession {
 public:
  PlaybackSession(platform::SurfaceWindow& window, platform::Canvas& canvas, Siege& siege,
                  const PlaybackStart& start)
      : window_(window),
        canvas_(canvas),
        siege_(siege),
        style_(start.style),
        schedule_(microsecondsNow()),
        paused_(!start.playing) {
    // Playback starts paused unless the start asks for playing.
    view_.debug = start.debug;
  }

  void run() {
    while (running_) {
      // At most 5 ms, and no longer than until the next section is due.
      const int64_t wait = std::min<int64_t>(5'000, schedule_.untilNextDue(microsecondsNow()));
      std::this_thread::sleep_for(std::chrono::microseconds(wait));
      const int64_t now = microsecondsNow();
      if (schedule_.frameDue(now)) drawAndShow();
      if (schedule_.inputDue(now)) readInput();
      if (schedule_.logicDue(now) && !paused_) {
        // Each logic tick advances kSpeedSteps[speed_] steps, so a speed both sets the tick
        // interval (in setSpeed) and sets how many steps each tick takes.
        for (int i = 0; i < replay::kSpeedSteps[speed_]; ++i) advance(siege_, playback_, style_);
      }
      // Called on every pass, whatever the other sections did.
      schedule_.secondDue(now);
    }
  }

 private:
  void drawAndShow() {
    view_.framesPerSecond = schedule_.framesPerSecond();
    view_.logicTicksPerSecond = schedule_.logicTicksPerSecond();
    view_.paused = paused_;
    view_.speed = speed_;
    drawFrame(canvas_, siege_, playback_, view_);
    window_.show(canvas_);
  }

  void seek(int index) { seekToEvent(siege_, playback_, index); }

  void readInput() {
    const platform::WindowInput input = window_.look();
    view_.mouseX = input.mouseX;
    view_.mouseY = input.mouseY;
    // A press that went down and up between two looks counts as well.
    const bool pressed = input.leftPressed || (input.leftDown && !leftWasDown_);
    if (pressed && overProgressBar(input.mouseX, input.mouseY))
      seek(eventAtBar(siege_, input.mouseX));
    leftWasDown_ = input.leftDown;
    // The loop stops only after this pass; keys read in the same look are still handled.
    if (input.closed) running_ = false;
    for (platform::Key key : input.keysPressed) press(commandOf(key));
    // A held arrow key steps on; the other keys act once per press.
    for (platform::Key key : input.keysRepeated)
      if (key == platform::Key::kLeft || key == platform::Key::kRight) press(commandOf(key));
  }

  void press(int command) {
    using namespace replay;
    // Speed commands form one range starting at kCommandSpeed: for example, kCommandSpeed + 2
    // selects speed index 2.
    if (command >= kCommandSpeed && command < kCommandSpeed + kSpeedCount) {
      setSpeed(command - kCommandSpeed);
      return;
    }
    switch (command) {
      case kCommandQuit: running_ = false; break;
      // Once every event has been played, Space plays the siege again.
      case kCommandPause:
        // With no events, Space only toggles the pause instead of restarting.
        if (playback_.current >= siege_.eventCount() && siege_.eventCount() > 0) {
          seek(0);
          paused_ = false;
        } else {
          paused_ = !paused_;
        }
        break;
      // Stepping pauses first, so the event stays on the screen; it works
      // after the end as well.
      case kCommandNextEvent:
        paused_ = true;
        // Capped at eventCount, the position after the last event.
        seek(std::min(playback_.current + 1, siege_.eventCount()));
        break;
      case kCommandPreviousEvent:
        paused_ = true;
        seek(std::max(playback_.current - 1, 0));
        break;
      case kCommandNextRound: seek(nextRoundStart(siege_, playback_.current)); break;
      case kCommandPreviousRound: seek(previousRoundStart(siege_, playback_.current)); break;
      case kCommandFirstEvent: seek(0); break;
      // For a siege without events this seeks to 0 instead of -1.
      case kCommandLastEvent: seek(std::max(siege_.eventCount() - 1, 0)); break;
      case kCommandKeyList: view_.showKeys = !view_.showKeys; break;
      default: break;
    }
  }

  void setSpeed(int index) {
    speed_ = index;
    // The logic interval is the base interval times the speed's factor.
    schedule_.setLogicInterval(kLogicInterval * replay::kSpeedIntervals[index]);
  }

  platform::SurfaceWindow& window_;
  platform::Canvas& canvas_;
  Siege& siege_;
  const PresentationStyle style_;
  LoopSchedule schedule_;
  Playback playback_;
  FrameView view_;
  bool running_ = true;
  bool paused_;
  bool leftWasDown_ = false;
  int speed_ = replay::kStartSpeed;
};

}  // namespace

void runPlayback(platform::SurfaceWindow& window, platform::Canvas& canvas, Siege& siege,
                 const PlaybackStart& start) {
  // The session lives only for this call; it returns once running_ is cleared by quit or a closed
  // window.
  PlaybackSession(window, canvas, siege, start).run();
}

}  // namespace obleg::player
