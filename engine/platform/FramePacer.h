#pragma once

namespace engine {

// Holds frames to a target rate: each frame is due one period after the previous one was due,
// so frame lengths do not drift the rate and a frame slightly over budget is made up by the
// next; one more than a period late (a stall, a dragged window) starts the schedule afresh at
// once instead of racing through frames to catch up. A schedule (the first frame, or the
// first after an uncapped spell) starts with the frame just ended: it counts as due now, so
// nothing is waited after a first frame that start-up already made late.
class FramePacer {
  public:
    // Seconds to wait, from `now` (seconds on a steady clock), before the next frame starts; 0
    // when the rate is uncapped (targetFrameRate <= 0) or the frame is already due.
    double WaitBeforeNextFrame(double now, int targetFrameRate);

  private:
    double nextDue_ = 0.0;
    bool started_ = false;
};

}  // namespace engine
