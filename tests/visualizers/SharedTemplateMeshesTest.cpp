/*
 * Checks that template meshes are made lazily and then shared: one test counts factory calls
 * through a holder and its copy, the other builds a catalogue entry twice and compares mesh
 * addresses.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "scene/visualizers/Catalogue.h"
#include "scene/visualizers/MadeOnFirstBuild.h"

namespace auralume {
namespace {

TEST(MadeOnFirstBuild, MakesNothingUntilAskedThenOneValueForEveryCopy) {
    int made = 0;
    const MadeOnFirstBuild<std::vector<int>> original([&made] {
        ++made;
        return std::vector<int>{1, 2, 3};
    });
    const MadeOnFirstBuild<std::vector<int>> copy = original;
    EXPECT_EQ(made, 0) << "made with the template instead of on its first build";
    const std::vector<int>& first = copy.Get();
    // Compares addresses, since two separately made vectors would also hold equal contents.
    EXPECT_EQ(&original.Get(), &first);
    EXPECT_EQ(first, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(made, 1);
}

// The meshes made on a kind's first build are the ones every later build draws with.
TEST(TemplateMeshes, TwoBuildsOfAKindDrawTheSameMeshes) {
    for (const char* kind : {"Stars", "Mushroom"}) {
        SCOPED_TRACE(kind);
        engine::Scene scene;
        int builtKinds = 0;
        for (const VisualizerTemplate& t : VisualizerCatalogue()) {
            if (t.name != kind) continue;
            ++builtKinds;
            auto meshes = [](const engine::GameObject& root) {
                std::vector<engine::MeshRenderer*> renderers;
                root.GetComponentsInChildren(renderers);
                std::set<const engine::Mesh*> found;
                // The set counts a mesh shared by several renderers once and ignores renderer
                // order.
                for (const engine::MeshRenderer* r : renderers) found.insert(r->mesh.get());
                return found;
            };
            const auto first = meshes(t.build(scene, nullptr));
            const auto second = meshes(t.build(scene, nullptr));
            // Two empty sets would be equal too, so the comparison below needs meshes to be
            // present.
            EXPECT_GT(first.size(), 1u);
            EXPECT_FALSE(first.count(nullptr));
            EXPECT_EQ(first, second);
        }
        // A kind missing from the catalogue would otherwise skip the checks above and pass.
        EXPECT_EQ(builtKinds, 1);
    }
}

}  // namespace
}  // namespace auralume
