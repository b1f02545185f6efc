// What drawing alike objects together saves a frame: the bars of a row and the parts of the
// mushroom field, each drawn one renderer at a time and then all at once (BarRow, the field's one
// mesh), in alternating rounds on the same window beside a bare clear + swap. Run it pinned to two
// cores with LP_NUM_THREADS=2 for the software renderer's figures.
//   DrawTogetherBench [--frames N] [--rounds N]
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/support/BenchRun.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "scene/visualizers/BarMesh.h"
#include "scene/visualizers/MushroomField.h"
#include "scene/visualizers/MushroomFieldMesh.h"
#include "src/visualizers/BarRow.h"
#include "src/visualizers/BarShader.h"
#include "src/visualizers/MushroomShader.h"

namespace {

// Builds two scene subjects, each holding the same shapes twice under one root: once as many
// renderers and once as the joined set. main turns one subject on at a time, times frames with the
// separate renderers and then with the joined ones, and prints both medians with their draw
// counts. Both sides share the scene, camera and window, so the difference between them comes from
// how the shapes are submitted. Each round starts with a clear and swap made directly through GL,
// which gives the floor to read the other figures against.
constexpr float kStep = 1.0f / 60.0f;

using auralume::bench::BenchEngine;
using auralume::bench::TimeFrames;

engine::DesktopWindowOptions Window() {
    engine::DesktopWindowOptions options;
    options.width = 1280;
    options.height = 720;
    // With vsync on, the swap would wait for the display and hide differences smaller than a
    // refresh.
    options.vsync = false;
    options.title = "draw together bench";
    return options;
}

// The camera hangs under the subject's root, so switching the root off takes its camera out of the
// frame along with its shapes.
engine::Camera& AddCamera(engine::Scene& scene, engine::GameObject& root, engine::Vec3 at,
                          engine::Vec3 euler, float fov) {
    engine::GameObject& o = scene.CreateObject("Camera", &root);
    o.transform().SetPosition(at);
    o.transform().SetEulerAngles(euler);
    auto& camera = o.AddComponent<engine::Camera>();
    camera.fieldOfView = fov;
    camera.clearColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    return camera;
}

// Something drawn either by its many renderers or by the few that draw them together.
struct Subject {
    const char* name = "";
    engine::GameObject* root = nullptr;
    // Plain pointers to components that live elsewhere; they must stay valid for as long as Show
    // is called.
    std::vector<engine::MeshRenderer*> apart, together;

    // The two lists get opposite states, so the shapes are never drawn twice in one frame.
    void Show(bool on, bool joined) const {
        root->SetActive(on);
        for (engine::MeshRenderer* r : apart) r->SetEnabled(!joined);
        for (engine::MeshRenderer* r : together) r->SetEnabled(joined);
    }
};

// The bars of the first theme: 64 in a row, filled unevenly, under the row camera.
Subject Bars(engine::Scene& scene, auralume::BarRow& row) {
    auralume::RegisterBarShader();
    Subject s;
    s.name = "64 bars";
    s.root = &scene.CreateObject("Bars");
    AddCamera(scene, *s.root, {157.5f, 67.0f, -330.0f}, {3.0f, 0.0f, 0.0f}, 30.0f);
    const auto mesh = auralume::MakeBarMesh(-0.7f, 0.7f);
    // Bars stand at x = 0, 5, ... 315, so the camera's x of 157.5 is the middle of the row.
    for (int i = 0; i < 64; ++i) {
        engine::GameObject& bar = scene.CreateObject("Bar", s.root);
        bar.transform().localPosition = {5.0f * static_cast<float>(i), 50.0f, 0.0f};
        bar.transform().localScale = {4.0f, 50.0f, 4.0f};
        auto& r = bar.AddComponent<engine::MeshRenderer>();
        r.mesh = mesh;
        r.material = engine::Material(auralume::kBarShader);
        r.material.SetFloat("_FillKnee", 0.5f);
        r.material.SetFloat("_CutAtFill", 1.0f);
        // Fill runs between 0 and 0.6 along the row; bar 0 gets 0.3.
        r.material.SetFloat("_Slider", 0.3f + 0.3f * std::sin(0.3f * static_cast<float>(i)));
        r.material.SetMainColor(
            {0.5f + 0.5f * std::sin(0.1f * static_cast<float>(i)), 0.3f, 1.0f, 1.0f});
        s.apart.push_back(&r);
    }
    // Sync takes the finished list of separate bars, so it follows the loop, and renderers() is
    // read only after it.
    row.Sync(scene, *s.root, s.apart);
    s.together = row.renderers();
    return s;
}

// The mushroom field: each mushroom's cap, stem and spots apart, or the field's one mesh.
Subject Mushrooms(engine::Scene& scene) {
    auralume::RegisterMushroomShader();
    Subject s;
    s.name = "mushroom field";
    s.root = &scene.CreateObject("Mushrooms");
    AddCamera(scene, *s.root, {37.0f, 11.0f, 0.0f}, {15.0f, -90.0f, 0.0f}, 45.0f);
    // One field feeds both sides, so the separate parts and the single mesh hold the same shapes.
    const auto field = auralume::MakeMushroomField(20261, 32, 19.0f);
    auto add = [&](std::shared_ptr<engine::Mesh> mesh) -> engine::MeshRenderer& {
        auto& r = scene.CreateObject("Part", s.root).AddComponent<engine::MeshRenderer>();
        r.mesh = std::move(mesh);
        r.material = engine::Material(auralume::kMushroomShader);
        for (int k = 0; k < auralume::kMushroomReactors; ++k)
            r.material.SetFloat("_Fresnel[" + std::to_string(k) + "]", 1.0f);
        return r;
    };
    for (const auralume::MushroomShape& shape : field)
        for (int part = 0; part < 3; ++part) {
            // Two of the three parts are cleared in a copy: part 1 loses cap and spots and keeps
            // the stem. A field of n mushrooms thus gives 3n renderers against one.
            auralume::MushroomShape one = shape;
            if (part != 0) one.cap = nullptr;
            if (part != 1) one.stem = nullptr;
            if (part != 2) one.spots = nullptr;
            s.apart.push_back(&add(auralume::MakeMushroomFieldMesh({one})));
        }
    s.together.push_back(&add(auralume::MakeMushroomFieldMesh(field)));
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 60, rounds = 3;
    // Arguments are read in pairs, so a flag left without a value at the end is ignored. A value
    // that is not a number reads as 0 and is raised to 1.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0)
            frames = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[i + 1]));
    }
    BenchEngine run("draw-together", Window());
    if (!run.window) return 1;
    engine::Scene& scene = run.engine->scene();
    // Kept in main so that it outlasts the rounds, which draw through the renderers it handed to
    // Bars.
    auralume::BarRow row;
    const std::vector<Subject> subjects = {Bars(scene, row), Mushrooms(scene)};
    const engine::RenderSystem& renderer = run.window->renderer();
    auto time = [&] {
        // Ten untimed frames let the switch of renderers settle before the measurement.
        for (int i = 0; i < 10; ++i) run.engine->RunFrame(kStep);
        return TimeFrames(frames, [&] {
            run.engine->RunFrame(kStep);
            // Without this wait a frame could end with its drawing still queued, and the time
            // would miss the GPU's share.
            renderer.WaitForGpu();
        });
    };
    std::printf("1280x720, %d frames each, median ms per frame\n", frames);
    for (int round = 0; round < rounds; ++round) {
        const double bare = TimeFrames(frames, [&] {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, 1280, 720);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            run.window->SwapBuffers();
            glFinish();
        });
        std::printf("round %d: bare clear + swap %.3f ms\n", round + 1, bare);
        for (const Subject& s : subjects) {
            // Turns off every subject first, or the previous one's camera and shapes would be
            // drawn and timed too.
            for (const Subject& other : subjects) other.Show(false, false);
            s.Show(true, false);
            const double apart = time();
            // Read before the joined frames run, so that the count belongs to the separate
            // renderers.
            const int apartDraws = renderer.stats().drawCalls;
            s.Show(true, true);
            const double together = time();
            const int togetherDraws = renderer.stats().drawCalls;
            // The last figure is negative when drawing together is faster: 2.0 ms apart and 1.5 ms
            // together print -0.500.
            std::printf(
                "  %-16s apart %7.3f ms (%3d draws)  together %7.3f ms (%3d draws)  %+.3f ms\n",
                s.name, apart, apartDraws, together, togetherDraws, together - apart);
        }
    }
    return 0;
}
