#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FrameContents.h"
#include "engine/render/GlApi.h"
#include "engine/render/GpuGeometry.h"
#include "engine/render/SceneTextures.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class Camera;
class Light;
class Mesh;

// Draws each camera's items into the bound framebuffer: the material's program (compiled on
// first use), its defaults and properties, the blend state and the geometry. Meshes stay on the
// GPU while they keep their version and are dropped a while after their last use. Within a camera
// it calls the GL only for what differs from the draw before (program, values, blend, texture,
// vertex array).
class SceneDrawer {
  public:
    explicit SceneDrawer(GlApi api);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Whether programs hand the materials' values to the fragment stage through the vertex stage
    // (MakeSceneDrawerSources); programs made before are made again.
    void SetValuesThroughVertexStage(bool on);
    bool valuesThroughVertexStage() const { return valuesThroughVertexStage_; }
    // Whether long line strips go to the driver in pieces, each handed over at once: a threaded
    // CPU rasterizer draws only what it has been handed, and a strip handed over whole leaves its
    // threads idle while the strip's vertex work runs on this thread.
    void SetSplitsLongStrips(bool on) { splitsLongStrips_ = on; }

    // The frame's camera-facing geometry in one upload; returns the times its storage grew.
    int UploadFacingGeometry(const std::vector<RenderVertex>& vertices);
    // The same for the lines that the vertex stage widens.
    int UploadLineGeometry(const std::vector<LineVertex>& vertices);
    // And for the squares that the vertex stage turns towards each camera.
    int UploadSpriteGeometry(const std::vector<SpriteVertex>& vertices);
    // `toneMap`: the target is the final 8-bit picture, so colours above 1 are brought into
    // range as each fragment is written, as the composite does for the glow path. Without
    // `depth` the camera neither clears nor tests depth (nothing in the frame writes it).
    // Returns the draw calls made.
    int DrawCamera(const Camera& camera, const std::vector<DrawItem>& items, Vec2 screen,
                   const Light* light, bool toneMap, bool depth = true);
    void EndFrame();

  private:
    // Vertices of a line strip per call where long strips are split (splitsLongStrips_).
    static constexpr size_t kStripPiece = 1024;

    struct CachedMesh {
        std::unique_ptr<GpuGeometry> geometry;
        uint64_t version = 0;
        int64_t lastUsed = 0;
    };
    // A material's program with the uniforms every draw sets, looked up once.
    struct SceneProgram {
        std::unique_ptr<ShaderProgram> program;
        struct Default {
            ShaderProgram::Uniform uniform;
            Vec4 value;  // floats use x
            bool isFloat;
        };
        std::vector<Default> defaults;
        ShaderProgram::Uniform view, projection, eye, toneMap, lightColor, lightDirection,
            mainTexture, model;
        // The camera pass whose view, projection and output it holds.
        uint64_t cameraPass = 0;
    };
    // The material's program; lines and sprites pair its fragment stage with their own vertex
    // stage.
    SceneProgram* Program(const std::string& name, DrawSource source = DrawSource::Mesh);
    SceneProgram MakeProgram(const ShaderSource& source, DrawSource drawn) const;
    void BindVertexArray(const GpuGeometry& geometry);
    GpuGeometry* MeshGeometry(const Mesh& mesh);
    void ClearViewport(const Camera& camera, Vec2 screen, bool depth) const;

    GlApi api_;
    bool valuesThroughVertexStage_ = false;
    bool splitsLongStrips_ = false;
    std::unordered_map<std::string, SceneProgram> programs_;
    std::unordered_map<std::string, SceneProgram> linePrograms_;
    std::unordered_map<std::string, SceneProgram> spritePrograms_;
    std::unordered_set<std::string> warnedShaders_;
    std::unordered_map<uint64_t, CachedMesh> meshes_;
    GpuGeometry facing_;
    GpuGeometry lines_{GpuGeometry::Layout::Line};
    GpuGeometry sprites_{GpuGeometry::Layout::Sprite};
    SceneTextures textures_;
    std::vector<RenderVertex> meshScratch_;
    int64_t frame_ = 0;
    uint64_t cameraPass_ = 0;
    // What the GL holds within the current camera pass; unknown at its start, since the passes in
    // between (glow, interface) set their own.
    const SceneProgram* inUse_ = nullptr;
    int blend_ = -1;    // a BlendMode, -1 unknown
    int culling_ = -1;  // 0 or 1, -1 unknown
    GLuint vertexArray_ = 0;
};

}  // namespace engine
