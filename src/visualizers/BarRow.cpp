/*
 * Each frame Sync checks the bars against what the row meshes were last built from, rebuilds the
 * meshes if anything differs, then copies the bars' fills and colours into the row materials. Bar
 * i goes to row i / kBarsPerRowDraw, slot i % kBarsPerRowDraw; the slot is also written into the
 * vertices' uv2.x, so Build and Sync must split the bars alike. Other material settings are taken
 * only at a build, from the row's first bar.
 */
#include "src/visualizers/BarRow.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "src/visualizers/BarShader.h"
#include "src/visualizers/UniformElementNames.h"

namespace auralume {

namespace {

const UniformElementNames& FillNames() {
    static const UniformElementNames names("_BarFill", kBarsPerRowDraw);
    return names;
}

const UniformElementNames& ColorNames() {
    static const UniformElementNames names("_BarColor", kBarsPerRowDraw);
    return names;
}

// The row's material: the bars' own settings (knee, cut, blending, queue) under the row shader,
// without the one bar's fill and colour.
engine::Material RowMaterial(const engine::Material& bar) {
    engine::Material m(kBarRowShader, bar.blendMode);
    m.renderQueue = bar.renderQueue;
    for (const auto& [name, v] : bar.floats())
        if (name != "_Slider") m.SetFloat(name, v);
    for (const auto& [name, c] : bar.colors())
        if (name != "_Color") m.SetColor(name, c);
    for (const auto& [name, v] : bar.vectors()) m.SetVector(name, v);
    return m;
}

// Appends bar k's mesh placed by `place`; uv2.y, the height per unit of fill, grows with the
// bar's height.
void AppendBar(engine::Mesh& row, const engine::Mesh& bar, const engine::Mat4& place, int k) {
    const auto base = static_cast<uint32_t>(row.vertices.size());
    // The inverse transpose keeps normals perpendicular to their faces when a bar is scaled
    // unevenly.
    const glm::mat3 normalPlace = glm::transpose(glm::inverse(glm::mat3(place)));
    // The length of the second column is the scale along the bar's own y: a mesh height of 1
    // scaled by 3 gives 3. It is never negative, so the sign that marks a reflection comes from
    // the mesh's uv2.y.
    const float heightScale = glm::length(engine::Vec3(place[1]));
    for (size_t i = 0; i < bar.vertices.size(); ++i) {
        row.vertices.push_back(engine::Vec3(place * engine::Vec4(bar.vertices[i], 1.0f)));
        const engine::Vec3 n = i < bar.normals.size() ? bar.normals[i] : engine::kUp;
        row.normals.push_back(glm::normalize(normalPlace * n));
        row.uv.push_back(i < bar.uv.size() ? bar.uv[i] : engine::Vec2(0.0f));
        const float height = i < bar.uv2.size() ? bar.uv2[i].y : 0.0f;
        row.uv2.push_back({static_cast<float>(k), height * heightScale});
        row.colors.push_back(i < bar.colors.size() ? bar.colors[i] : engine::Color::White());
    }
    // A bar's indices count from its own first vertex: with 24 vertices already in the row, index
    // 2 becomes 26.
    for (uint32_t t : bar.triangles) row.triangles.push_back(base + t);
}

}  // namespace

bool BarRow::Moved(const std::vector<engine::MeshRenderer*>& bars) const {
    if (bars.size() != placed_.size()) return true;
    // Local matrices are compared, so moving the parent alone causes no rebuild.
    for (size_t i = 0; i < bars.size(); ++i)
        if (bars[i] != placed_[i].bar || bars[i]->mesh.get() != placed_[i].mesh ||
            bars[i]->transform().LocalMatrix() != placed_[i].place)
            return true;
    return false;
}

void BarRow::Build(engine::Scene& scene, engine::GameObject& parent,
                   const std::vector<engine::MeshRenderer*>& bars) {
    // Rounds up, so each row has a first bar: at 64 per row, 130 bars need 193 / 64 = 3 rows, and
    // none need 0.
    const size_t rows = (bars.size() + kBarsPerRowDraw - 1) / kBarsPerRowDraw;
    while (rows_.size() > rows) {
        scene.Destroy(rows_.back()->gameObject());
        rows_.pop_back();
    }
    while (rows_.size() < rows) {
        engine::GameObject& o =
            scene.CreateObject("BarRow" + std::to_string(rows_.size()), &parent);
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.mesh = std::make_shared<engine::Mesh>();
        rows_.push_back(&r);
    }
    placed_.resize(bars.size());
    for (size_t row = 0; row < rows; ++row) {
        engine::MeshRenderer& r = *rows_[row];
        const size_t first = row * kBarsPerRowDraw;
        r.material = RowMaterial(bars[first]->material);
        r.mesh->Clear();
        for (size_t i = first; i < bars.size() && i < first + kBarsPerRowDraw; ++i) {
            engine::MeshRenderer& bar = *bars[i];
            // Recorded even for a bar without a mesh, which keeps its slot and does not look moved
            // on the next frame.
            placed_[i] = {&bar, bar.mesh.get(), bar.transform().LocalMatrix()};
            if (bar.mesh)
                AppendBar(*r.mesh, *bar.mesh, placed_[i].place, static_cast<int>(i - first));
            bar.SetEnabled(false);
        }
    }
}

void BarRow::Sync(engine::Scene& scene, engine::GameObject& parent,
                  const std::vector<engine::MeshRenderer*>& bars) {
    // Must come before the loop below, which relies on rows_ holding a row for every bar.
    if (Moved(bars)) Build(scene, parent, bars);
    const UniformElementNames& fills = FillNames();
    const UniformElementNames& colors = ColorNames();
    for (size_t i = 0; i < bars.size(); ++i) {
        const engine::Material& bar = bars[i]->material;
        engine::Material& row = rows_[i / kBarsPerRowDraw]->material;
        const size_t k = i % kBarsPerRowDraw;
        row.SetFloat(fills[k], bar.GetFloat("_Slider"));
        row.SetColor(colors[k], bar.color());
    }
}

}  // namespace auralume
