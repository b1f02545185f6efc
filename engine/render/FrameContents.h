#pragma once

#include <cstddef>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/LineVertex.h"
#include "engine/render/RenderVertex.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteVertex.h"

namespace engine {

class Camera;
class Component;
class GameObject;
class Light;
class PostProcessVolume;
class Scene;
struct Bloom;

// Where a draw item's vertices are: facingVertices (built for its camera), lineVertices or
// spriteVertices (shared by every camera, laid out for each in the vertex stage), or its mesh.
enum class DrawSource { Facing, Line, Sprite, Mesh };

// One renderer as one camera draws it; camera-facing geometry is a range of one of the frame's
// shared vertex buffers, meshes draw their own.
struct DrawItem {
    const Renderer* renderer;
    size_t order;  // scene order, the last tie breaker
    size_t first = 0, count = 0;
    Renderer::Topology topology = Renderer::Topology::Triangles;
    DrawSource source = DrawSource::Mesh;
};

// What one frame draws, gathered from the scene. The storage is kept across frames, so a steady
// scene renders without allocating.
struct FrameContents {
    std::vector<const Camera*> cameras;  // enabled, by ascending depth, ties in scene order
    std::vector<const Renderer*> renderers;
    const PostProcessVolume* volume = nullptr;  // the first enabled one
    const Light* light = nullptr;               // the brightest
    std::vector<std::vector<DrawItem>> cameraItems;
    std::vector<RenderVertex> facingVertices;
    std::vector<LineVertex> lineVertices;      // shared by every camera
    std::vector<SpriteVertex> spriteVertices;  // shared by every camera, four per square

    void Collect(const Scene& scene);
    // Each camera's items in draw order; camera-facing geometry is built into facingVertices.
    void BuildDrawItems();
    // The bloom to apply this frame, or null when it would add nothing.
    const Bloom* ActiveBloom() const;
    // Whether any item writes depth (only opaque ones do). Without one, every depth test of the
    // frame would pass against a cleared buffer, so the frame needs no depth at all.
    bool WritesDepth() const;

  private:
    std::vector<Vec3> eyes_;
    // Per renderer, each camera's start in facingVertices and the end after the last camera.
    std::vector<size_t> facingStarts_;
    std::vector<Renderer::Topology> facingTopology_;
    std::vector<size_t> lineStarts_;  // per renderer, its start in lineVertices and its end
    // Per renderer: its strip follows the one before it in lineVertices through a join of two
    // repeated vertices (zero-area triangles), as it may draw in the same call.
    std::vector<unsigned char> lineJoined_;
    std::vector<size_t> lineOrder_;     // the lines' renderers in draw order
    std::vector<size_t> spriteStarts_;  // the same in spriteVertices

    // What each component type is to a frame, found by casting once per type: the casts fail
    // through every base for each of the scene's components, every frame.
    enum class Kind : unsigned char { Other, Camera, Renderer, Volume, Light };
    std::unordered_map<std::type_index, Kind> kinds_;

    void CollectObject(const GameObject& object);
    Kind KindOf(const Component& c);
    void SortCameras();
    void BuildLineCentres();
    // Neighbouring line items that show alike and lie joined in lineVertices become one item.
    void MergeJoinedLines(std::vector<DrawItem>& items) const;
};

}  // namespace engine
