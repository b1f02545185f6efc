/*
 * Checks that a row renderer merges many separate bars into a few combined meshes and keeps them
 * up to date. The fixture builds bars that each carry their own place, height, fill and colour,
 * and hands the list to Sync, which fills the row renderers that the tests read back. One test
 * compares the merged vertices and material arrays with the source bars. The other calls Sync
 * repeatedly on one row and uses the mesh version and an allocation count to tell a cheap update
 * from a rebuild.
 */
#include "src/visualizers/BarRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "scene/visualizers/BarMesh.h"
#include "src/visualizers/BarShader.h"
#include "tests/support/AllocationCounter.h"

namespace auralume {
namespace {

// The scene is declared first because the parent is created from it, and the row object last, so
// it is destroyed before the scene.
class BarRowTest : public ::testing::Test {
  protected:
    engine::Scene scene;
    engine::GameObject& parent = scene.CreateObject("Bars");
    std::shared_ptr<engine::Mesh> box = MakeBarMesh(-0.7f, 0.7f);
    std::vector<engine::MeshRenderer*> bars;

    void AddBars(int n) {
        // Height, fill and colour grow with the index, so data taken from the wrong bar shows up.
        // Numbering restarts at 0 on each call, which lets a second call rebuild the same places.
        for (int i = 0; i < n; ++i) {
            engine::GameObject& o = scene.CreateObject("Bar", &parent);
            o.transform().localPosition = {3.0f * static_cast<float>(i), 50.0f, 0.0f};
            o.transform().localScale = {2.0f, 40.0f + static_cast<float>(i), 2.0f};
            auto& r = o.AddComponent<engine::MeshRenderer>();
            r.mesh = box;
            r.material = engine::Material(kBarShader);
            r.material.SetFloat("_FillKnee", 0.5f);
            r.material.SetFloat("_CutAtFill", 1.0f);
            r.material.SetFloat("_Slider", 0.01f * static_cast<float>(i));
            r.material.SetMainColor({0.0f, 0.01f * static_cast<float>(i), 1.0f, 1.0f});
            bars.push_back(&r);
        }
    }
    // Valid only after a Sync that was given enough bars to reach this row.
    const engine::Mesh& RowMesh(size_t row) { return *rowOf.renderers()[row]->mesh; }
    BarRow rowOf;
};

// Bar i is the (i mod 64)th of row i / 64: its copy of the mesh stands where the bar stands, cut
// at its own height, and its fill and colour are that row's array elements.
TEST_F(BarRowTest, EachBarIsPlacedInItsRowAndFilledAndColouredFromItsOwnMaterial) {
    AddBars(kBarsPerRowDraw + 6);
    rowOf.Sync(scene, parent, bars);
    ASSERT_EQ(rowOf.renderers().size(), 2u);
    const size_t perBar = box->vertices.size();
    EXPECT_EQ(RowMesh(0).vertices.size(), perBar * kBarsPerRowDraw);
    EXPECT_EQ(RowMesh(1).vertices.size(), perBar * 6);
    EXPECT_EQ(RowMesh(1).triangles.size(), box->triangles.size() * 6);
    for (const engine::MeshRenderer* bar : bars) EXPECT_FALSE(bar->enabled());

    // With 64 bars to a row these are 0, 63 and 69: both ends of the full row and the last bar of
    // the short one, where 69 / 64 = 1 and 69 % 64 = 5.
    for (size_t i : {size_t{0}, size_t{kBarsPerRowDraw - 1}, size_t{kBarsPerRowDraw + 5}}) {
        SCOPED_TRACE(i);
        const engine::Mesh& m = RowMesh(i / kBarsPerRowDraw);
        const size_t k = i % kBarsPerRowDraw;
        const engine::Transform& t = bars[i]->transform();
        for (size_t v = 0; v < perBar; ++v) {
            const size_t at = k * perBar + v;
            const engine::Vec3 want = t.localPosition + t.localScale * box->vertices[v];
            EXPECT_NEAR(glm::length(m.vertices[at] - want), 0.0f, 1e-4f) << v;
            EXPECT_EQ(m.uv2[at].x, static_cast<float>(k));
            // The height coordinate is stretched by the bar's own scale, 109 for bar 69.
            EXPECT_NEAR(m.uv2[at].y, box->uv2[v].y * t.localScale.y, 1e-4f);
            EXPECT_EQ(m.uv[at], box->uv[v]);
            EXPECT_NEAR(glm::length(m.normals[at] - box->normals[v]), 0.0f, 1e-5f);
        }
        const engine::Material& row = rowOf.renderers()[i / kBarsPerRowDraw]->material;
        const std::string element = "[" + std::to_string(k) + "]";
        // Bar 0 has a fill of 0, so the fallback of -1 keeps a missing element from passing as a
        // match.
        EXPECT_EQ(row.GetFloat("_BarFill" + element, -1.0f), bars[i]->material.GetFloat("_Slider"));
        EXPECT_EQ(row.GetColor("_BarColor" + element), bars[i]->material.color());
        EXPECT_EQ(row.shader, kBarRowShader);
        EXPECT_EQ(row.GetFloat("_FillKnee"), 0.5f);
        EXPECT_EQ(row.GetFloat("_CutAtFill"), 1.0f);
        EXPECT_FALSE(row.HasFloat("_Slider"));
    }
}

// A frame that only fills the bars rewrites the arrays, allocating nothing and leaving the meshes
// as they were; a moved, resized or replaced bar builds them again.
TEST_F(BarRowTest, OnlyAMovedOrReplacedBarBuildsTheMeshesAgain) {
    AddBars(8);
    rowOf.Sync(scene, parent, bars);
    // This reference is held across every later Sync, so rebuilding must happen inside the same
    // mesh object.
    const engine::Mesh& m = RowMesh(0);
    uint64_t version = m.version();
    {
        // Opened after the first Sync, so the setup allocations are not counted.
        testing::AllocationScope allocations;
        bars[3]->material.SetFloat("_Slider", 0.75f);
        rowOf.Sync(scene, parent, bars);
        EXPECT_EQ(allocations.count(), 0u);
    }
    EXPECT_EQ(m.version(), version);
    EXPECT_EQ(rowOf.renderers()[0]->material.GetFloat("_BarFill[3]"), 0.75f);

    struct Change {
        const char* what;
        void (*apply)(engine::MeshRenderer&);
    };
    const Change changes[] = {
        {"moved", [](engine::MeshRenderer& b) { b.transform().localPosition.x += 1.0f; }},
        {"resized", [](engine::MeshRenderer& b) { b.transform().localScale.y *= 2.0f; }},
        {"new mesh", [](engine::MeshRenderer& b) { b.mesh = MakeReflectedBarMesh(0.35f); }},
    };
    // The changes pile up on bar 5, and the version is taken anew each time, so each change must
    // cause its own rebuild.
    for (const Change& c : changes) {
        c.apply(*bars[5]);
        rowOf.Sync(scene, parent, bars);
        EXPECT_NE(m.version(), version) << c.what;
        version = m.version();
    }
    // Seven plain bars and one double one: 7 + 2 = 9.
    EXPECT_EQ(m.vertices.size(), box->vertices.size() * 9) << "the reflected bar has two boxes";

    // Bars made again in the same places are new renderers, to be turned off too.
    for (engine::MeshRenderer* b : bars) scene.Destroy(b->gameObject());
    // The old pointers must go before AddBars appends, or Sync would be given destroyed renderers.
    bars.clear();
    AddBars(8);
    rowOf.Sync(scene, parent, bars);
    EXPECT_EQ(m.vertices.size(), box->vertices.size() * 8);
    for (const engine::MeshRenderer* bar : bars) EXPECT_FALSE(bar->enabled());
}

}  // namespace
}  // namespace auralume
