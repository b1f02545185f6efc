#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "src/visualizers/Visualizer_Particles.h"
#include "src/visualizers/Visualizer_ShockWave.h"
#include "tests/support/AppFixture.h"
#include "tests/visualizers/PickKind.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;
using testing::PickKind;

// The far corners of a row: its first and last element at rest and raised as high as the music
// takes them.
using RowCorners = std::function<std::vector<engine::Vec3>(Visualizer&)>;

std::vector<engine::Vec3> Corners(engine::Vec3 first, engine::Vec3 last, float rise) {
    return {first, last, first + engine::Vec3(0.0f, rise, 0.0f),
            last + engine::Vec3(0.0f, rise, 0.0f)};
}

std::vector<engine::Vec3> EmitterRow(Visualizer& v, float rise) {
    auto& p = dynamic_cast<Visualizer_Particles&>(v);
    if (p._ParticleSystems.empty()) return {};
    return Corners(p._ParticleSystems.front()->transform().position(),
                   p._ParticleSystems.back()->transform().position(), rise);
}

// Rows that run across the picture keep both ends on screen: at 16:9 and 5:3, and in each half
// of the split screen, where the halved width costs a narrow lens more than its widened view
// gives back.
TEST(RowsInView, BothEndsOfEveryRowShowInEachLayout) {
    struct Case {
        const char* kind;
        int preset;
        RowCorners corners;
    } cases[] = {
        // Bars stand up to 50 high.
        {"ShockWave", 0,
         [](Visualizer& v) {
             auto& s = dynamic_cast<Visualizer_ShockWave&>(v);
             if (s._Renderers.empty()) return std::vector<engine::Vec3>{};
             return Corners(s._Renderers.front()->transform().position(),
                            s._Renderers.back()->transform().position(), 50.0f);
         }},
        // A loud band lifts an emitter about 25.
        {"Particles", 1, [](Visualizer& v) { return EmitterRow(v, 25.0f); }},
        // Bursts reach a few units around their emitter.
        {"Particles_New", 0, [](Visualizer& v) { return EmitterRow(v, 3.0f); }},
    };
    struct Layout {
        engine::Vec2 screen;
        bool dual;
    } layouts[] = {
        {{1280.0f, 720.0f}, false}, {{800.0f, 480.0f}, false}, {{1280.0f, 720.0f}, true}};

    HeadlessApp app(MakeTempDir("rows-in-view"));
    app.Frames(1);
    MainController& c = *app.controller;
    for (const Case& k : cases) {
        for (const Layout& layout : layouts) {
            SCOPED_TRACE(std::string(k.kind) + " preset " + std::to_string(k.preset) + " at " +
                         std::to_string(static_cast<int>(layout.screen.x)) +
                         (layout.dual ? " split" : ""));
            if (c._VREnabled != layout.dual) c.BtnClicked_Toggle3D();
            Visualizer* v = PickKind(c, k.kind, k.preset);
            ASSERT_NE(v, nullptr);
            ASSERT_EQ(v->_VREnabled, layout.dual);
            std::vector<engine::Camera*> eyes;
            for (size_t i = 0; i < v->Cameras.size(); ++i) {
                if (!v->Cameras[i]->gameObject().activeSelf()) continue;
                eyes.push_back(v->Cameras[i]);
                if (layout.dual) eyes.push_back(v->SecondaryCameras[i]);
            }
            ASSERT_EQ(eyes.size(), layout.dual ? 2u : 1u);
            const std::vector<engine::Vec3> corners = k.corners(*v);
            ASSERT_FALSE(corners.empty());
            for (const engine::Camera* eye : eyes) {
                const engine::PixelRect r = eye->PixelRectFor(layout.screen);
                // A sliver of margin: an end that only touches the edge is cut by its glow.
                const float marginX = 0.02f * static_cast<float>(r.width);
                const float marginY = 0.02f * static_cast<float>(r.height);
                for (const engine::Vec3& corner : corners) {
                    const engine::Vec3 s = eye->WorldToScreenPoint(corner, layout.screen);
                    EXPECT_GT(s.z, 0.0f);
                    EXPECT_GE(s.x, static_cast<float>(r.x) + marginX) << corner.x;
                    EXPECT_LE(s.x, static_cast<float>(r.x + r.width) - marginX) << corner.x;
                    EXPECT_GE(s.y, static_cast<float>(r.y) + marginY) << corner.y;
                    EXPECT_LE(s.y, static_cast<float>(r.y + r.height) - marginY) << corner.y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace auralume
