#pragma once

#include <algorithm>

namespace engine {

// When a changed store is written. A change after a quiet spell is written at once; further
// changes are coalesced to one write per kMinInterval, so a store rewritten on every frame of a
// slider drag costs a few writes a second and a kill loses at most that last moment. After a
// failure (full disk, read-only folder) the retries back off instead of failing every frame.
class SaveSchedule {
  public:
    static constexpr double kMinInterval = 0.25;
    static constexpr double kFirstRetry = 1.0;
    static constexpr double kMaxRetry = 30.0;

    bool Due(double now) const { return now >= next_; }
    void Saved(double now) {
        retry_ = 0.0;
        next_ = now + kMinInterval;
    }
    void Failed(double now) {
        retry_ = retry_ == 0.0 ? kFirstRetry : std::min(retry_ * 2.0, kMaxRetry);
        next_ = now + retry_;
    }

    // A write handed to a background writer has not come back yet.
    bool writing = false;

  private:
    double next_ = 0.0;
    double retry_ = 0.0;
};

}  // namespace engine
