// 10,000 tweens running at once (move, local rotate, scale, colour and value in turn, endless
// so none ends during the run), one per object: the tweens' own steps per frame, the whole
// scene frame around them, and as the reference the same frame with the same objects and
// components idle. Allocations are counted per frame with the tests' counting allocator.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "src/toolkit/ObjectExtender.h"
#include "tests/support/AllocationCounter.h"

namespace {

using auralume::ANIMATIONTYPE;
using auralume::ObjectAnimator;
using auralume::ObjectExtender;
using auralume::WRAPMODE;
using engine::Vec3;

constexpr int kTweens = 10000;
constexpr float kStep = 1.0f / 60.0f;

struct Field {
    engine::Scene scene;
    std::vector<ObjectAnimator*> tweens;
    float sink = 0.0f;

    explicit Field(bool running) {
        for (int i = 0; i < kTweens; ++i) {
            engine::GameObject& o = scene.CreateObject("o");
            o.AddComponent<engine::MeshRenderer>();
            const float t = 0.5f + static_cast<float>(i % 7) * 0.25f;
            const auto type = static_cast<ANIMATIONTYPE>(i % 33);
            const auto wrap = i % 2 ? WRAPMODE::LOOPFOREVER : WRAPMODE::PINGPONGFOREVER;
            ObjectAnimator* a = nullptr;
            switch (i % 5) {
                case 0:
                    a = &ObjectExtender::PlayMoveAnimation(o, Vec3(0.0f), Vec3(1, 2, 3), t, 0.0f,
                                                           type, wrap, 0.0f, 0);
                    break;
                case 1:
                    a = &ObjectExtender::PlayLocalRotateAnimation(o, Vec3(0.0f), Vec3(0, 90, 0), t,
                                                                  0.0f, type, wrap, 0.0f, 0);
                    break;
                case 2:
                    a = &ObjectExtender::PlayScaleAnimation(o, Vec3(1.0f), Vec3(2.0f), t, 0.0f,
                                                            type, wrap, 0.0f, 0);
                    break;
                case 3:
                    a = &ObjectExtender::PlayColorAnimation(o, engine::Color(1, 0, 0, 1),
                                                            engine::Color(0, 0, 1, 1), "_Color", t,
                                                            0.0f, type, wrap, 0.0f, 0);
                    break;
                default:
                    a = &ObjectExtender::PlayValueAnimation(o, 0.0f, 1.0f, t, 0.0f, type, wrap,
                                                            0.0f, 0,
                                                            [this](float v) { sink += v; });
                    break;
            }
            tweens.push_back(a);
        }
        if (!running)
            for (ObjectAnimator* a : tweens) a->Abort(false);
        for (int i = 0; i < 10; ++i) scene.Step(kStep);
    }
};

void Report(benchmark::State& state, size_t allocations) {
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// The tweens' own work: a frame's clock, then each running tween's step.
void BM_TweenSteps(benchmark::State& state) {
    Field f(true);
    size_t allocations = 0;
    for (auto _ : state) {
        auralume::testing::AllocationScope counted;
        f.scene.BeginFrame(kStep);
        const engine::Time& time = f.scene.time();
        for (ObjectAnimator* a : f.tweens) a->Step(time);
        allocations += counted.count();
    }
    benchmark::DoNotOptimize(f.sink);
    Report(state, allocations);
}
BENCHMARK(BM_TweenSteps)->Unit(benchmark::kMicrosecond);

// A whole scene frame with the 10,000 tweens running (the scene also walks the objects).
void BM_SceneFrameWithTweens(benchmark::State& state) {
    Field f(true);
    size_t allocations = 0;
    for (auto _ : state) {
        auralume::testing::AllocationScope counted;
        f.scene.Step(kStep);
        allocations += counted.count();
    }
    Report(state, allocations);
}
BENCHMARK(BM_SceneFrameWithTweens)->Unit(benchmark::kMicrosecond);

// Reference: the same objects and components, every tween idle.
void BM_SceneFrameIdle(benchmark::State& state) {
    Field f(false);
    size_t allocations = 0;
    for (auto _ : state) {
        auralume::testing::AllocationScope counted;
        f.scene.Step(kStep);
        allocations += counted.count();
    }
    Report(state, allocations);
}
BENCHMARK(BM_SceneFrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
