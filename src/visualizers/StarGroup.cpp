/*
 * Draws stars in batches by copying their meshes into shared ones and sending what differs between
 * stars as uniform arrays. Each Sync first asks Changed whether the list still matches built_,
 * lets Build remake the batches if not, then writes every star's values into its batch's material.
 * A star's index in the list ties the two halves together: star i belongs to batch i /
 * kStarsPerGroupDraw, slot i % kStarsPerGroupDraw, both in the mesh and in the uniforms.
 */
#include "src/visualizers/StarGroup.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "src/visualizers/StarShader.h"
#include "src/visualizers/UniformElementNames.h"

namespace auralume {

namespace {

struct Names {
    // Four elements per star, one for each column of its matrix.
    UniformElementNames place{"_StarPlace", 4 * kStarsPerGroupDraw};
    UniformElementNames fill{"_StarFill", kStarsPerGroupDraw};
    UniformElementNames color{"_StarColor", kStarsPerGroupDraw};
    UniformElementNames rim{"_StarRim", kStarsPerGroupDraw};
    UniformElementNames centre{"_StarCenter", kStarsPerGroupDraw};
};

// Built on the first call and shared by all groups from then on.
const Names& ElementNames() {
    static const Names names;
    return names;
}

void AppendStar(engine::Mesh& group, const engine::Mesh& star, int k) {
    // Taken before any vertex is added: the star's indices count from its own first vertex and
    // must be shifted by this much.
    const auto base = static_cast<uint32_t>(group.vertices.size());
    for (size_t i = 0; i < star.vertices.size(); ++i) {
        group.vertices.push_back(star.vertices[i]);
        group.normals.push_back(i < star.normals.size() ? star.normals[i] : engine::kUp);
        group.colors.push_back(i < star.colors.size() ? star.colors[i] : engine::Color::White());
        group.uv.push_back(i < star.uv.size() ? star.uv[i] : engine::Vec2(0.0f));
        group.uv2.push_back({static_cast<float>(k), 0.0f});
    }
    for (uint32_t t : star.triangles) group.triangles.push_back(base + t);
}

}  // namespace

// Compares addresses slot by slot, so a reordered list counts as a change, while new vertices
// inside the same mesh object do not.
bool StarGroup::Changed(const std::vector<engine::MeshRenderer*>& stars) const {
    if (stars.size() != built_.size()) return true;
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i] != built_[i].star || stars[i]->mesh.get() != built_[i].mesh) return true;
    return false;
}

void StarGroup::Build(engine::Scene& scene, const std::vector<engine::MeshRenderer*>& stars) {
    // Rounds up: 40 stars give 55 / 16 = 3 groups, the last holding 8. No stars give none, and the
    // loop below then removes every group.
    const size_t groups = (stars.size() + kStarsPerGroupDraw - 1) / kStarsPerGroupDraw;
    engine::GameObject* parent = stars.empty() ? nullptr : stars.front()->gameObject().parent();
    while (groups_.size() > groups ||
           (!groups_.empty() && groups_.back()->gameObject().parent() != parent)) {
        scene.Destroy(groups_.back()->gameObject());
        groups_.pop_back();
    }
    while (groups_.size() < groups) {
        engine::GameObject& o =
            scene.CreateObject("StarGroup" + std::to_string(groups_.size()), parent);
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.mesh = std::make_shared<engine::Mesh>();
        groups_.push_back(&r);
    }
    built_.resize(stars.size());
    for (size_t g = 0; g < groups; ++g) {
        engine::MeshRenderer& r = *groups_[g];
        const size_t first = g * kStarsPerGroupDraw;
        const engine::Material& look = stars[first]->material;
        // A new material starts without the uniform arrays, which is why Sync writes them after
        // Build.
        r.material = engine::Material(kStarGroupShader, look.blendMode);
        r.material.renderQueue = look.renderQueue;
        r.mesh->Clear();
        for (size_t i = first; i < stars.size() && i < first + kStarsPerGroupDraw; ++i) {
            engine::MeshRenderer& star = *stars[i];
            built_[i] = {&star, star.mesh.get()};
            // A star without a mesh adds no vertices but still uses up its slot, so later stars
            // keep their numbers.
            if (star.mesh) AppendStar(*r.mesh, *star.mesh, static_cast<int>(i - first));
            star.SetEnabled(false);
        }
    }
}

void StarGroup::Sync(engine::Scene& scene, const std::vector<engine::MeshRenderer*>& stars) {
    if (Changed(stars)) Build(scene, stars);
    const Names& names = ElementNames();
    for (size_t i = 0; i < stars.size(); ++i) {
        const engine::MeshRenderer& star = *stars[i];
        engine::Material& group = groups_[i / kStarsPerGroupDraw]->material;
        const size_t k = i % kStarsPerGroupDraw;
        // The local matrix, since the group's object hangs under the same parent and u_Model
        // already brings in the parent's transform.
        const engine::Mat4 place = star.transform().LocalMatrix();
        // The star in slot 2 fills elements 8 to 11.
        for (size_t c = 0; c < 4; ++c) group.SetVector(names.place[4 * k + c], place[c]);
        const engine::Material& m = star.material;
        group.SetFloat(names.fill[k], m.GetFloat("_Slider", 1.0f));
        group.SetColor(names.color[k], m.GetColor("_Color"));
        group.SetColor(names.rim[k], m.GetColor("_RimColor", engine::Color(0, 0, 0, 0)));
        const engine::Vec4 none(0.0f);
        group.SetVector(names.centre[k], m.GetVector("_Center", none));
    }
}

}  // namespace auralume
