/*
 * Checks when coroutines started on a component run, wait and end, measured in scene frames. The
 * fixture supplies a scene, one owner and a journal; a test starts a named sequence on the owner,
 * advances frames of a sixtieth of a second and compares what the coroutine bodies wrote. The
 * bodies reach the journal through the fixture pointer. Between them the cases cover the kinds of
 * wait, the ways a sequence is stopped, and an exception inside a step.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60.0f;

struct Owner : Component {};

class SequenceTest : public ::testing::Test {
  protected:
    Scene scene;
    // Members are initialised in declaration order, so scene has to stay above this line.
    Owner& owner = scene.CreateObject("owner").AddComponent<Owner>();
    std::vector<std::string> journal;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kStep);
    }
    // The tag is taken by value so that the coroutine keeps its own copy; a reference to the
    // caller's temporary would dangle after the first wait. With n steps it writes one entry when
    // started and one per frame after that, the end mark in frame n.
    Sequence Counting(std::string tag, int steps) {
        for (int i = 0; i < steps; ++i) {
            journal.push_back(tag + std::to_string(i));
            co_await NextFrame{};
        }
        journal.push_back(tag + "end");
    }
};

TEST_F(SequenceTest, FirstStepRunsInsideTheStartCall) {
    owner.StartSequence("count", Counting("a", 2));
    EXPECT_EQ(journal, (std::vector<std::string>{"a0"}));
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a0", "a1"}));
    Frames(1);
    EXPECT_EQ(journal.back(), "aend");
    EXPECT_FALSE(owner.IsSequenceRunning("count"));
}

TEST_F(SequenceTest, RestartingANamedSequenceStopsTheRunningOne) {
    owner.StartSequence("count", Counting("a", 5));
    Frames(1);
    owner.StartSequence("count", Counting("b", 5));
    Frames(2);
    // "a" wrote a0 on starting and a1 in the one frame it got. The restart writes b0 at once, and
    // a2 never appears.
    EXPECT_EQ(journal, (std::vector<std::string>{"a0", "a1", "b0", "b1", "b2"}));
    owner.StopSequence("count");
    Frames(2);
    EXPECT_EQ(journal.back(), "b2");
}

TEST_F(SequenceTest, SecondsCountScaledTime) {
    // The captures live in the lambda object, not in the coroutine, so the lambda is a named local
    // that outlasts the frames run below. Called as a temporary, it would be gone at the first
    // resume.
    auto waiter = [this]() -> Sequence {
        co_await Seconds{1.0};
        journal.push_back("done@" + std::to_string(scene.time().frameCount));
    };
    scene.time().timeScale = 0.5f;
    owner.StartSequence("wait", waiter());
    // At scale 0.5 each frame counts for 1/120 s, so one second takes 120 frames. After 119 about
    // 0.992 s have passed and nothing may have happened yet.
    Frames(119);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"done@120"}));
}

TEST_F(SequenceTest, UntilChecksFromTheNextFrameOn) {
    bool flag = true;
    auto waiter = [this, &flag]() -> Sequence {
        co_await Until{[&flag] { return flag; }};
        journal.push_back("go");
    };
    owner.StartSequence("until", waiter());
    EXPECT_TRUE(journal.empty()) << "a condition already true still waits for the next frame";
    Frames(1);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(SequenceTest, AwaitedChildRunsToItsEndBeforeTheParentGoesOn) {
    auto parent = [this]() -> Sequence {
        journal.push_back("p-before");
        co_await Counting("c", 2);
        journal.push_back("p-after");
    };
    owner.StartSequence("parent", parent());
    EXPECT_EQ(journal, (std::vector<std::string>{"p-before", "c0"}));
    Frames(2);
    // The parent goes on in the same frame in which the child ends; waiting for a child costs no
    // extra frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"p-before", "c0", "c1", "cend", "p-after"}));
}

TEST_F(SequenceTest, SequencesDieWithTheirOwnerAndWithDeactivation) {
    owner.StartSequence("count", Counting("a", 10));
    owner.gameObject().SetActive(false);
    EXPECT_FALSE(owner.IsSequenceRunning("count"));
    EXPECT_FALSE(owner.StartSequence("count", Counting("b", 1)))
        << "an inactive owner runs nothing";
    // Needed for the next part: the start of "c" would be refused on an inactive owner.
    owner.gameObject().SetActive(true);

    owner.StartSequence("count", Counting("c", 10));
    scene.Destroy(owner.gameObject());
    Frames(3);
    // Ask the scene, not the owner: the frames above have removed the owner's object, so the
    // reference must no longer be used.
    EXPECT_EQ(scene.runningSequenceCount(), 0u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c1"), 0);
}

TEST_F(SequenceTest, AStepThatThrowsEndsOnlyThatSequence) {
    std::vector<std::string> errors;
    const int listener = Log::AddListener([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    auto failing = []() -> Sequence {
        // Waiting first moves the throw out of the StartSequence call and into a frame's step.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    owner.StartSequence("bad", failing());
    owner.StartSequence("good", Counting("g", 3));
    Frames(3);
    // Removed before the first ASSERT, which returns from the test on failure; a listener left
    // behind would write to the destroyed errors vector.
    Log::RemoveListener(listener);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_EQ(journal.back(), "gend");
}

TEST_F(SequenceTest, ASequenceMayStopItselfMidStep) {
    auto selfStopping = [this]() -> Sequence {
        journal.push_back("s0");
        co_await NextFrame{};
        // A coroutine can only be destroyed while suspended, so the stop takes effect at the next
        // wait: s1 is still written, the last entry is not.
        owner.StopSequence("self");
        journal.push_back("s1");
        co_await NextFrame{};
        journal.push_back("never");
    };
    owner.StartSequence("self", selfStopping());
    Frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"s0", "s1"}));
}

}  // namespace
}  // namespace engine
