#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Scene;
}  // namespace engine

namespace auralume {

// Draws a visualizer's bars in a few draws instead of one each. The bars keep their objects and
// renderers, which hold what the visualizer steps and the rest of the app reads (fill, colour,
// place, size), but their renderers are turned off: a renderer per kBarsPerRowDraw bars draws
// copies of their meshes where they stand, under the row shader, which takes each bar's fill and
// colour from the uniform arrays that Sync fills from the bars' materials.
class BarRow {
  public:
    // Call once a frame after the bars have moved or filled, before the frame is drawn. The meshes
    // are built again only when a bar has moved, changed size or mesh, or the count has changed.
    void Sync(engine::Scene& scene, engine::GameObject& parent,
              const std::vector<engine::MeshRenderer*>& bars);

    // The renderers that draw the bars, one per kBarsPerRowDraw of them.
    const std::vector<engine::MeshRenderer*>& renderers() const { return rows_; }

  private:
    void Build(engine::Scene& scene, engine::GameObject& parent,
               const std::vector<engine::MeshRenderer*>& bars);
    bool Moved(const std::vector<engine::MeshRenderer*>& bars) const;

    std::vector<engine::MeshRenderer*> rows_;
    // What the meshes were built from: each bar, its mesh and its place in the parent.
    struct Placed {
        const engine::MeshRenderer* bar;
        const void* mesh;
        engine::Mat4 place;
    };
    std::vector<Placed> placed_;
};

}  // namespace auralume
