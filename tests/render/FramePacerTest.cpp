#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Frame starts on a made-up clock: each case gives the times at which frames end (when the
// pacer is asked) and the waits it must answer.
TEST(FramePacer, HoldsTheRateWithoutDriftAndRestartsAfterAStall) {
    struct Step {
        double now;
        double wait;
    };
    struct Case {
        const char* name;
        int fps;
        std::vector<Step> steps;
    };
    const double p = 1.0 / 50.0;
    const Case cases[] = {
        // The first frame starts the schedule: it is due when it ends (start-up made it late
        // anyway), so nothing is waited after it; frames of different lengths then still
        // start one period apart.
        {"steady", 50, {{10.0, 0.0}, {10.0 + 0.005, p - 0.005}, {10.0 + p + 0.019, 0.001}}},
        // A little late: the next frame starts at once and the schedule is kept.
        {"slightly late", 50, {{10.0, 0.0}, {10.0 + 1.5 * p, 0.0}, {10.0 + 1.6 * p, 0.4 * p}}},
        // Far behind (a stall): no burst of catching-up frames; the schedule starts afresh.
        {"stall", 50, {{10.0, 0.0}, {12.0, 0.0}, {12.0 + 0.5 * p, 0.5 * p}}},
        {"uncapped", 0, {{10.0, 0.0}, {10.001, 0.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer;
        for (const Step& s : c.steps)
            EXPECT_NEAR(pacer.WaitBeforeNextFrame(s.now, c.fps), s.wait, 1e-9);
    }
}

TEST(FramePacer, ARateChangeTakesHoldAtOnce) {
    FramePacer pacer;
    EXPECT_NEAR(pacer.WaitBeforeNextFrame(5.0, 0), 0.0, 1e-12);
    EXPECT_NEAR(pacer.WaitBeforeNextFrame(5.0, 60), 0.0, 1e-12)
        << "capping starts afresh with the frame just ended";
    EXPECT_NEAR(pacer.WaitBeforeNextFrame(5.0 + 1.0 / 120.0, 30), 1.0 / 30.0 - 1.0 / 120.0, 1e-9);
}

}  // namespace
}  // namespace engine
