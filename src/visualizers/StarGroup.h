#pragma once

#include <vector>

namespace engine {
class GameObject;
class MeshRenderer;
class Scene;
}  // namespace engine

namespace auralume {

// Draws a visualizer's stars in one draw per kStarsPerGroupDraw of them. The stars keep their
// objects and renderers, which hold what the visualizer steps, the stars' spins turn and the rest
// of the app reads (fill, colours, centre, place), with the renderers turned off: one renderer
// draws copies of their meshes under the group shader, each placed by its star's matrix and
// filled and coloured from its star's material, which Sync hands over as uniform arrays.
class StarGroup {
  public:
    // Call once a frame after the stars have turned and filled, before the frame is drawn. The
    // stars must share one parent, where the group's renderers go; the meshes are built again
    // only when a star or its mesh has changed.
    void Sync(engine::Scene& scene, const std::vector<engine::MeshRenderer*>& stars);

    // The renderers that draw the stars, one per kStarsPerGroupDraw of them.
    const std::vector<engine::MeshRenderer*>& renderers() const { return groups_; }

  private:
    void Build(engine::Scene& scene, const std::vector<engine::MeshRenderer*>& stars);
    bool Changed(const std::vector<engine::MeshRenderer*>& stars) const;

    std::vector<engine::MeshRenderer*> groups_;
    struct Built {
        const engine::MeshRenderer* star;
        const void* mesh;
    };
    std::vector<Built> built_;
};

}  // namespace auralume
