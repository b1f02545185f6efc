/*
 * Puts one landscape visualizer through its paces inside a headless app and reads its internal
 * state back. The fixture picks preset 0, and the tests then push constant band values through
 * SetData by hand, so one call counts as one frame of 1/60 s. A band value is smoothed into a
 * height, flattened near the road by a mask and written into a row-by-row vertex field, which the
 * band lines, the row lines and the surface mesh share. The same calls move the palms and recolour
 * the lines, while the camera follows the magic slider alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "src/core/MainController.h"
#include "src/visualizers/Visualizer_LineMesh.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/AppFixture.h"
#include "tests/visualizers/KindPick.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;
using testing::PickKind;

// Every test gets its own fixture object, so changed rates, moved palms and picked gradients do
// not carry over through these members.
class LineMeshTest : public ::testing::Test {
  protected:
    // The app is declared before the two plain pointers, which only borrow what lives inside it
    // and are never deleted here.
    HeadlessApp app{MakeTempDir("linemesh")};
    MainController* c = nullptr;
    Visualizer_LineMesh* mesh = nullptr;

    void SetUp() override {
        // One frame runs before the controller is fetched and the kind is picked, so keep this
        // order.
        app.Frames(1);
        c = app.controller;
        mesh = PickKind<Visualizer_LineMesh>(*c, "LineMesh", 0);
        // A fatal failure in SetUp skips the test body, so the tests use the pointer without
        // checking it again.
        ASSERT_NE(mesh, nullptr);
    }
    // Calls SetData directly instead of running app frames, which leaves the app's own clock
    // alone. Each call gives the same value to all 32 bands.
    void Feed(float value, int frames = 1) {
        for (int f = 0; f < frames; ++f) mesh->SetData(std::vector<float>(32, value));
    }
};

TEST_F(LineMeshTest, TheRoadMaskHoldsTheMiddleBandsFlat) {
    struct Case {
        int band;
        float shown;
    };
    // With 32 bands: 14 to 18 flat, then rising over 3.2 bands to full from 10 and from 22 on.
    const Case cases[] = {{14, 0.0f},          {16, 0.0f},          {18, 0.0f},
                          {13, 5.0f / 16.0f},  {19, 5.0f / 16.0f},  {12, 10.0f / 16.0f},
                          {11, 15.0f / 16.0f}, {21, 15.0f / 16.0f}, {10, 1.0f},
                          {22, 1.0f},          {0, 1.0f},           {31, 1.0f}};
    // The ramp starts at the edge of the flat part: band 13 is one band outside it, so 1 / 3.2 =
    // 5/16, and band 11 is three outside, 3 / 3.2 = 15/16. Band 10 would give 4 / 3.2 = 1.25 and
    // is capped at 1.
    for (const Case& k : cases)
        EXPECT_FLOAT_EQ(Visualizer_LineMesh::RoadMask(k.band, 32), k.shown) << k.band;

    // Drawn: rates of a frame reach the target at once, 10 × 8 × 0.4 = 32 at full height.
    mesh->_SmoothingUp = mesh->_SmoothingDown = 60.0f;
    // A rate of 60 over 1/60 s covers the whole distance to the target in one step, so the mask is
    // the only thing left that varies the height.
    Feed(10.0f, 3);
    for (const Case& k : cases) {
        // Vertices are stored row by row with 32 to a row, so the plain band number addresses row
        // 0.
        const engine::Vec3 p = mesh->_Vertices[static_cast<size_t>(k.band)];
        EXPECT_FLOAT_EQ(p.y, 32.0f * k.shown) << k.band;
        EXPECT_FLOAT_EQ(p.x, 15.0f * static_cast<float>(k.band));
    }
    // Row r lies at depth 4.8 r; band line j and row line r pass through the same points.
    const engine::Vec3 p = mesh->_Vertices[static_cast<size_t>(40 * 32 + 5)];
    EXPECT_FLOAT_EQ(p.z, 4.8f * 40.0f);
    EXPECT_EQ(mesh->_LinesV[5]->positions()[40], p);
    EXPECT_EQ(mesh->_LinesH[40]->positions()[5], p);
    ASSERT_EQ(mesh->_LinesV.size(), 32u);
    ASSERT_EQ(mesh->_LinesH.size(), 64u);
    // A band line has one point per row and a row line one point per band, hence 64 and 32.
    EXPECT_EQ(mesh->_LinesV[0]->positionCount(), 64);
    EXPECT_EQ(mesh->_LinesH[0]->positionCount(), 32);
}

// The fall rate 1 applies while the band value exceeds the height: rising is slow, falling fast.
TEST_F(LineMeshTest, HeightsRiseAtTheSlowRateAndFallAtTheFastOne) {
    // The target is 10 × 8 = 80, so one step at rate 1 gives 80 / 60 = 1.333. The silent frame
    // then takes off 15/60 of that and leaves 1.0.
    Feed(10.0f);
    const float risen = 80.0f * 1.0f / 60.0f;
    EXPECT_FLOAT_EQ(mesh->_Data[0], risen);
    Feed(0.0f);
    EXPECT_FLOAT_EQ(mesh->_Data[0], risen - risen * 15.0f / 60.0f);
}

TEST_F(LineMeshTest, PalmPairsGlideDownTheRoadAndJumpBack) {
    for (int i = 0; i < Visualizer_LineMesh::kPalmPairs; ++i) {
        const engine::Transform* a = mesh->_PalmTrees[static_cast<size_t>(i)];
        ASSERT_NE(a, nullptr);
        // The pairs are read before any frame is fed, so these are the starting places, 45 apart
        // from depth 0. The x values 258.7 and 222 lie on either side of the road's middle, band
        // 16 at 15 × 16 = 240.
        EXPECT_NEAR(a->position().x, 258.7f, 1e-3f);
        EXPECT_NEAR(a->position().z, 45.0f * static_cast<float>(i), 1e-3f);
        const float grown = a->localScale.y;
        EXPECT_TRUE(grown >= 0.9f && grown <= 1.1f) << grown;
        // The second palm of a pair is a child of the first, so moving the first carries it along.
        ASSERT_EQ(a->gameObject().children().size(), 1u);
        const engine::Transform& b = a->gameObject().children().front()->transform();
        EXPECT_NEAR(b.position().x, 222.0f, 1e-3f);
        EXPECT_NEAR(b.position().z, a->position().z, 1e-3f);
    }
    engine::Transform* first = mesh->_PalmTrees[0];
    // Standing exactly on 315, the palm moves one unit to 316, passes the limit and comes back at
    // 1. Palm 1, going from 45 to 46 in the same frame, shows the plain step.
    first->SetPosition({258.7f, 1.6f, 315.0f});
    Feed(0.0f);
    EXPECT_NEAR(first->position().z, 316.0f - 315.0f, 1e-3f) << "past 315 it jumps back";
    EXPECT_NEAR(mesh->_PalmTrees[1]->position().z, 46.0f, 1e-3f);
    const engine::Transform& partner = first->gameObject().children().front()->transform();
    EXPECT_NEAR(partner.position().z, 1.0f, 1e-3f) << "the partner goes with it";
    EXPECT_NEAR(partner.position().x, 222.0f, 1e-3f);

    // Over many frames the seven keep their 45 spacing around the 315 loop.
    first->SetPosition({258.7f, 1.6f, 1.0f});
    // Long enough for every palm to jump at least once: the first goes from 1 to 501 and lands on
    // 186, the fourth from 136 to 636 and lands on 6 after two jumps.
    Feed(0.0f, 500);
    std::vector<float> depths;
    for (const engine::Transform* palm : mesh->_PalmTrees) depths.push_back(palm->position().z);
    for (float d : depths) EXPECT_TRUE(d > 0.0f && d <= 315.0f) << d;
    // The jumps change which palm is in front, so depths must be sorted before neighbours can be
    // compared.
    std::sort(depths.begin(), depths.end());
    for (size_t i = 1; i < depths.size(); ++i) EXPECT_NEAR(depths[i] - depths[i - 1], 45.0f, 1e-2f);
}

// The opaque parts draw nearest first, so the depth test turns away what they hide: the road
// (the dashes over it), the palms by nearness as they glide, then the surface, the sun, the sky.
TEST_F(LineMeshTest, OpaquePartsDrawNearestFirstAsThePalmsGlide) {
    // A lambda that returns a value cannot use ASSERT, so a missing object or renderer is reported
    // by EXPECT and 0 is returned to keep the test running.
    auto order = [&](const std::string& path) {
        const engine::GameObject* o = mesh->gameObject().Find(path);
        EXPECT_NE(o, nullptr) << path;
        const auto* r = o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
        EXPECT_NE(r, nullptr) << path;
        return r ? r->sortingOrder : 0;
    };
    auto palmOrder = [](const engine::Transform* palm) {
        const auto* r = palm->gameObject().GetComponent<engine::MeshRenderer>();
        return r ? r->sortingOrder : 0;
    };
    // These orders are read once, before the palms move, whereas the palms' orders are read afresh
    // in each round below.
    const int road = order("Road"), dashes = order("Road/Dashes"), surface = order("Surface");
    EXPECT_LT(road, dashes);
    EXPECT_LT(surface, order("Sun"));
    EXPECT_LT(order("Sun"), order("Sky"));
    // Over a loop and a half, through the jumps back.
    for (int f = 0; f < 480; f += 15) {
        Feed(0.0f, 15);
        std::vector<const engine::Transform*> palms(mesh->_PalmTrees.begin(),
                                                    mesh->_PalmTrees.end());
        // The camera stands at depth 315 and looks along −z, so the largest z is the nearest and
        // comes first.
        std::sort(palms.begin(), palms.end(),
                  [](auto* a, auto* b) { return a->position().z > b->position().z; });
        // Carries the previous order along the chain: dashes, then each palm followed by its
        // partner from near to far, and finally the surface. Every link must be strictly greater,
        // so equal orders fail too.
        int last = dashes;
        for (const engine::Transform* palm : palms) {
            const engine::Transform& partner = palm->gameObject().children().front()->transform();
            EXPECT_LT(last, palmOrder(palm)) << f;
            EXPECT_LT(palmOrder(palm), palmOrder(&partner)) << f;
            last = palmOrder(&partner);
        }
        EXPECT_LT(last, surface) << f;
    }
}

TEST_F(LineMeshTest, ColoursComeFromGradientOneWhateverTheUserPicked) {
    c->BtnClicked_Gradient(6);
    // The colour phase is fixed by hand before the frame whose colours are read. Feed does not
    // advance it, so the expected values can start from exactly 0.3.
    MainController::_ColorProgressTimer = 0.3f;
    Feed(1.0f);
    const engine::Gradient& retro = c->_GradientPresets[1];
    // The hue is sampled halfway along the line, and the ends are checked for alpha only: each
    // line fades in from transparent at its start to opaque at its end.
    auto expectColour = [](const engine::LineRenderer& line, const engine::Color& want) {
        const engine::Color got = line.colorGradient.Evaluate(0.5f);
        EXPECT_NEAR(got.r, want.r, 1e-5f);
        EXPECT_NEAR(got.g, want.g, 1e-5f);
        EXPECT_NEAR(got.b, want.b, 1e-5f);
        EXPECT_FLOAT_EQ(line.colorGradient.Evaluate(0.0f).a, 0.0f);
        EXPECT_FLOAT_EQ(line.colorGradient.Evaluate(1.0f).a, 1.0f);
    };
    // All band lines share one colour, one band step past the phase: 0.3 + 1/32 = 0.33125.
    for (const engine::LineRenderer* band : mesh->_LinesV)
        expectColour(*band, retro.Evaluate(0.3f + 1.0f / 32.0f));
    expectColour(*mesh->_LinesH[16], retro.Evaluate(0.3f + 16.0f / 64.0f));
    // Row lines spread over the gradient by row / 64. Row 48 gives 0.3 + 0.75 = 1.05, which wraps
    // round to 0.05.
    expectColour(*mesh->_LinesH[48], retro.Evaluate(0.3f + 48.0f / 64.0f - 1.0f));

    ASSERT_NE(c->_ColorOverride_Retro, nullptr);
    EXPECT_TRUE(c->_ColorOverride_Retro->activeSelf()) << "shown while the landscape is live";
    // This pick replaces the live visualizer, so mesh must not be used after it.
    c->BtnClicked_ThemeCombined(0, 0, 0, true);
    EXPECT_FALSE(c->_ColorOverride_Retro->activeSelf()) << "hidden by the next build";
}

TEST_F(LineMeshTest, MagicRaisesAndTiltsTheCamera) {
    struct Case {
        float magic, height, tilt;
    };
    // Height is 8 + 17 × magic and tilt is 10 × magic degrees, so 0.5 gives 16.5 and 5. The value
    // 4 ends up where 1 does, which shows the upper limit.
    for (const Case& k : {Case{0.0f, 8.0f, 0.0f}, Case{0.5f, 16.5f, 5.0f}, Case{1.0f, 25.0f, 10.0f},
                          Case{4.0f, 25.0f, 10.0f}}) {
        mesh->OnSliderMagicChanged(k.magic);
        for (const engine::Camera* camera : mesh->Cameras) {
            const engine::Vec3 p = camera->transform().position();
            EXPECT_NEAR(p.x, 240.0f, 1e-3f);
            EXPECT_NEAR(p.y, k.height, 1e-3f) << k.magic;
            EXPECT_NEAR(p.z, 315.0f, 1e-3f);
            // Looking along −z, tilted down by the tilt.
            const engine::Vec3 f = camera->transform().forward();
            EXPECT_NEAR(f.z, -std::cos(glm::radians(k.tilt)), 1e-4f) << k.magic;
            EXPECT_NEAR(f.y, -std::sin(glm::radians(k.tilt)), 1e-4f) << k.magic;
        }
    }
}

// Each cell of the 64 × 32 field once, as the quad between its four points, and the cells
// nearest the camera (the last rows, the middle bands) first.
TEST_F(LineMeshTest, TheSurfaceIsOneQuadPerCellOfTheHeightFieldNearestFirst) {
    ASSERT_EQ(mesh->_Vertices.size(), 32u * 64u);
    ASSERT_EQ(mesh->_Triangles.size(), 32u * 64u * 6u);
    // 63 rows of 31 cells; the rest stays 0.
    const size_t used = 63u * 31u * 6u;
    // Counts cells by their first corner, the vertex with the lowest row and band of the four.
    std::vector<int> seen(32 * 64, 0);
    // Row 64 is one past the last, so the first cell passes the descending check whatever its row.
    int lastRow = 64, lastOffset = -1;
    for (size_t k = 0; k < used; k += 6) {
        const uint32_t a = mesh->_Triangles[k];
        const int row = static_cast<int>(a / 32), band = static_cast<int>(a % 32);
        ASSERT_LT(band, 31) << k;
        // Two triangles share the diagonal from a + 1 to a + 32. For a = 5 the indices are 5, 6,
        // 37 and 37, 6, 38.
        const uint32_t cell[6] = {a, a + 1, a + 32, a + 32, a + 1, a + 33};
        ASSERT_TRUE(std::equal(cell, cell + 6, mesh->_Triangles.begin() + static_cast<long>(k)))
            << k;
        ++seen[a];
        // Within a row the cells alternate outwards from the middle one.
        const int offset = std::abs(2 * band - 29);
        ASSERT_LE(row, lastRow) << k;
        if (row == lastRow) {
            EXPECT_GE(offset, lastOffset) << k;
        }
        lastRow = row;
        lastOffset = offset;
    }
    EXPECT_EQ(lastRow, 0);
    for (int r = 0; r < 64; ++r) {
        for (int j = 0; j < 32; ++j) {
            // The last row and the last band only close cells begun before them, so no cell starts
            // there.
            EXPECT_EQ(seen[static_cast<size_t>(r * 32 + j)], r < 63 && j < 31 ? 1 : 0)
                << r << " " << j;
        }
    }
    // The 12288 − 11718 = 570 spare indices form triangles with three equal corners, which cover
    // no area.
    EXPECT_TRUE(std::all_of(mesh->_Triangles.begin() + static_cast<long>(used),
                            mesh->_Triangles.end(), [](uint32_t i) { return i == 0; }));
    mesh->_SmoothingUp = mesh->_SmoothingDown = 60.0f;
    Feed(10.0f);
    ASSERT_NE(mesh->_Mesh, nullptr);
    EXPECT_EQ(mesh->_Mesh->vertices, mesh->_Vertices);
    EXPECT_EQ(mesh->_Mesh->triangles, mesh->_Triangles);
    EXPECT_TRUE(mesh->_Mesh->IsValid());
}

TEST_F(LineMeshTest, AFrameShiftsNoRowsAndAllocatesNothing) {
    // Two frames run before counting starts, so only the steady state is measured.
    Feed(5.0f, 2);
    // Built outside the counted scope and reused, because Feed creates a vector for every frame
    // and would add its own allocations to the count.
    const std::vector<float> data(32, 7.0f);
    testing::AllocationScope counted;
    for (int f = 0; f < 10; ++f) mesh->SetData(data);
    EXPECT_EQ(counted.count(), 0u);
}

}  // namespace
}  // namespace auralume
