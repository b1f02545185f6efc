#include "engine/platform/FramePacer.h"

namespace engine {

double FramePacer::WaitBeforeNextFrame(double now, int targetFrameRate) {
    if (targetFrameRate <= 0) {
        started_ = false;
        return 0.0;
    }
    const double period = 1.0 / targetFrameRate;
    double next = now;
    if (started_) {
        // A frame a little over budget only delays the next one; it does not cost a period.
        next = nextDue_ + period;
        if (next < now - period) next = now;
    }
    nextDue_ = next;
    started_ = true;
    return next > now ? next - now : 0.0;
}

}  // namespace engine
