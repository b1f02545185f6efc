/*
 * Turns lists of draw items into GL calls, one camera pass at a time. The frame's shared line,
 * sprite and facing vertices are uploaded first, because items refer to them by offset. DrawCamera
 * then finds a program for each item, layers its values, sets blend, texture and culling, and
 * issues the draw. Remembered GL state counts only within one pass and is reset when the next
 * begins. Programs and mesh buffers are cached across frames, and EndFrame advances the clock by
 * which idle meshes are dropped.
 */
#include "engine/render/SceneDrawer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneDrawerSources.h"
#include "engine/render/StripPieces.h"

namespace engine {

namespace {

// Serves both as the interval between sweeps and as the age a mesh must exceed, so an unused mesh
// stays for 121 to 240 frames.
constexpr int64_t kMeshCacheFrames = 120;

Vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// The blended modes stop depth writes but leave the depth test alone, so nearer opaque surfaces
// still hide them while they hide nothing drawn later. The mask persists after the call, which is
// why ClearViewport turns it on again.
void ApplyBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage adds up: 0.5 over a stored 0.5 gives 0.5
            // + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // The target's alpha stays as it was: zero times the source plus one times the stored
            // value.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

// Values are staged by name, so a later call overrides an earlier one for the same uniform;
// DrawCamera relies on this to lay the property block over the material.
void StageProperties(ShaderProgram& program, const MaterialProperties& p) {
    for (auto& [name, v] : p.floats()) program.Stage(name, v);
    for (auto& [name, c] : p.colors()) program.Stage(name, ToVec4(c));
    for (auto& [name, v] : p.vectors()) program.Stage(name, v);
}

}  // namespace

SceneDrawer::SceneDrawer(GlApi api) : api_(api) {}
SceneDrawer::~SceneDrawer() = default;

// Cached programs were built for the old setting, so all three maps are emptied and refill on the
// next use. inUse_ points into one of them and would dangle if it were kept.
void SceneDrawer::SetValuesThroughVertexStage(bool on) {
    if (on == valuesThroughVertexStage_) return;
    valuesThroughVertexStage_ = on;
    programs_.clear();
    linePrograms_.clear();
    spritePrograms_.clear();
    inUse_ = nullptr;
}

SceneDrawer::SceneProgram SceneDrawer::MakeProgram(const ShaderSource& source,
                                                   DrawSource drawn) const {
    const char* vertex = drawn == DrawSource::Line     ? LineVertexSource()
                         : drawn == DrawSource::Sprite ? SpriteVertexSource()
                                                       : source.vertex;
    const SceneDrawerSources stages =
        MakeSceneDrawerSources(vertex, source.fragment, valuesThroughVertexStage_);
    // Borrows the strings held by stages, which must therefore outlive the ShaderProgram
    // constructor call. The defaults are left empty here because they are resolved to uniforms
    // from source further down.
    const ShaderSource wrapped{source.name, stages.vertex.c_str(), stages.fragment.c_str(), {}};
    SceneProgram p;
    p.program = std::make_unique<ShaderProgram>(wrapped, api_);
    // Program caches a failed result too, so a broken shader is not compiled again on every draw.
    if (!p.program->valid()) return p;
    ShaderProgram& s = *p.program;
    for (const ShaderDefault& d : source.defaults)
        if (const auto u = s.Find(d.name); u.active())
            p.defaults.push_back({u, d.value, d.isFloat});
    p.view = s.Find("u_View");
    p.projection = s.Find("u_Projection");
    p.eye = s.Find("u_CameraPosition");
    p.toneMap = s.Find("u_ToneMapOutput");
    p.lightColor = s.Find("_LightColor");
    p.lightDirection = s.Find("_LightDirection");
    p.mainTexture = s.Find("_MainTex");
    p.model = s.Find("u_Model");
    return p;
}

// Null means the item cannot be drawn, and DrawCamera skips it. An unknown name falls back to the
// unlit shader for the same draw source, and the test for the unlit name itself ends the
// recursion. The pointer survives later insertions, since unordered_map keeps its elements in
// place, but not SetValuesThroughVertexStage.
SceneDrawer::SceneProgram* SceneDrawer::Program(const std::string& name, DrawSource drawn) {
    auto& programs = drawn == DrawSource::Line     ? linePrograms_
                     : drawn == DrawSource::Sprite ? spritePrograms_
                                                   : programs_;
    auto it = programs.find(name);
    if (it != programs.end()) return it->second.program->valid() ? &it->second : nullptr;
    const ShaderSource* source = FindSceneShader(name);
    if (!source) {
        if (warnedShaders_.insert(name).second)
            Log::Warning("render: unknown shader \"" + name + "\", drawing it unlit");
        return name == shaders::kUnlitColor ? nullptr : Program(shaders::kUnlitColor, drawn);
    }
    SceneProgram& slot = programs[name] = MakeProgram(*source, drawn);
    return slot.program->valid() ? &slot : nullptr;
}

void SceneDrawer::BindVertexArray(const GpuGeometry& geometry) {
    if (geometry.vertexArray() == vertexArray_) return;
    geometry.Bind();
    vertexArray_ = geometry.vertexArray();
}

// The cache owns the returned geometry. Edits to a mesh's arrays reach the GPU only once its
// version changes, and then the whole mesh is uploaded again. Each request stamps lastUsed, which
// carries the entry through the sweep in EndFrame.
GpuGeometry* SceneDrawer::MeshGeometry(const Mesh& mesh) {
    CachedMesh& entry = meshes_[mesh.id()];
    entry.lastUsed = frame_;
    if (!entry.geometry) entry.geometry = std::make_unique<GpuGeometry>();
    if (entry.version != mesh.version()) {
        entry.version = mesh.version();
        const size_t n = mesh.vertices.size();
        meshScratch_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            RenderVertex& v = meshScratch_[i];
            v.position = mesh.vertices[i];
            // Attribute arrays may be shorter than the positions: with four vertices and two
            // colours, vertices 2 and 3 become white.
            v.normal = i < mesh.normals.size() ? mesh.normals[i] : kUp;
            v.color = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
            v.uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2(0.0f);
            v.uv2 = i < mesh.uv2.size() ? mesh.uv2[i] : Vec2(0.0f);
        }
        entry.geometry->Upload(meshScratch_, mesh.triangles);
        vertexArray_ = 0;  // the upload leaves none bound
    }
    return entry.geometry.get();
}

int SceneDrawer::UploadFacingGeometry(const std::vector<RenderVertex>& vertices) {
    // The difference between two readings of the counter leaves just the growths caused by this
    // upload.
    const int before = facing_.reallocations();
    facing_.Upload(vertices);
    return facing_.reallocations() - before;
}

int SceneDrawer::UploadLineGeometry(const std::vector<LineVertex>& vertices) {
    const int before = lines_.reallocations();
    lines_.Upload(vertices);
    return lines_.reallocations() - before;
}

int SceneDrawer::UploadSpriteGeometry(const std::vector<SpriteVertex>& vertices) {
    const int before = sprites_.reallocations();
    // Passes the vector's capacity as well, so that room the caller reserved for squares still to
    // come can count towards the buffer's size.
    sprites_.Upload(vertices, vertices.capacity());
    return sprites_.reallocations() - before;
}

void SceneDrawer::ClearViewport(const Camera& cam, Vec2 screen, bool depth) const {
    const PixelRect rect = cam.PixelRectFor(screen);
    glViewport(rect.x, rect.y, rect.width, rect.height);
    // glClear ignores the viewport but obeys the scissor box; without it a camera on half the
    // screen would wipe the other half.
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.width, rect.height);
    // glClear obeys the depth mask too, and a blended draw in an earlier pass leaves it off.
    glDepthMask(GL_TRUE);
    const GLbitfield depthBit = depth ? GL_DEPTH_BUFFER_BIT : 0;
    if (cam.clearFlags == CameraClear::SolidColor) {
        glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, cam.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | depthBit);
    } else if (cam.clearFlags == CameraClear::DepthOnly && depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
}

int SceneDrawer::DrawCamera(const Camera& cam, const std::vector<DrawItem>& items, Vec2 screen,
                            const Light* light, bool toneMap, bool depth) {
    const PixelRect rect = cam.PixelRectFor(screen);
    // An empty viewport ends the pass before anything is cleared.
    if (rect.width <= 0 || rect.height <= 0) return 0;
    ClearViewport(cam, screen, depth);
    if (depth)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // A new pass number makes each program take the camera values again, and the resets below
    // force the first draw to set its state. The number is raised before use, so the 0 of a
    // freshly made program never matches.
    ++cameraPass_;
    inUse_ = nullptr;
    blend_ = -1;
    culling_ = -1;
    vertexArray_ = 0;
    textures_.Forget();
    const Mat4 view = cam.ViewMatrix();
    const Mat4 projection = cam.ProjectionMatrix(cam.AspectFor(screen));
    const Vec3 eye = cam.transform().position();
    // Without a light the materials get black light pointing straight down. The direction's fourth
    // component is 0 in both cases.
    Vec4 lightColor(0.0f), lightDir(0, -1, 0, 0);
    if (light) {
        lightColor = ToVec4(light->color * light->intensity);
        lightDir = Vec4(light->transform().forward(), 0.0f);
    }
    const Mat4 identity(1.0f);
    int draws = 0;
    for (const DrawItem& item : items) {
        const Renderer& r = *item.renderer;
        SceneProgram* sp = Program(r.material.shader, item.source);
        if (!sp) continue;
        ShaderProgram& program = *sp->program;
        if (sp != inUse_) {
            // Uniform calls act on the current program, so this has to come before the values are
            // set and flushed.
            program.Use();
            inUse_ = sp;
        }
        if (sp->cameraPass != cameraPass_) {
            sp->cameraPass = cameraPass_;
            program.Set(sp->view, view);
            program.Set(sp->projection, projection);
            program.Set(sp->eye, eye);
            program.Set(sp->toneMap, toneMap ? 1.0f : 0.0f);
            program.SetSampler(sp->mainTexture, 0);
        }
        // Defaults first, so a material without a value never keeps the previous draw's; only what
        // ends up different from the last draw of this program reaches the GL.
        for (const SceneProgram::Default& d : sp->defaults) {
            if (d.isFloat)
                program.Stage(d.uniform, d.value.x);
            else
                program.Stage(d.uniform, d.value);
        }
        // From here each layer overrides the one before: light over defaults, then material, then
        // property block. A default of 1, a material value of 0.5 and a block value of 0.2 end as
        // 0.2.
        program.Stage(sp->lightColor, lightColor);
        program.Stage(sp->lightDirection, lightDir);
        StageProperties(program, r.material);
        if (const MaterialPropertyBlock* block = r.propertyBlock())
            StageProperties(program, *block);
        program.Flush();
        if (static_cast<int>(r.material.blendMode) != blend_) {
            ApplyBlend(r.material.blendMode);
            blend_ = static_cast<int>(r.material.blendMode);
        }
        textures_.Bind(r.material.mainTexture.get(), 0);
        // Only meshes are culled; lines, sprites and facing geometry show both sides whatever the
        // material asks for.
        const int culling = item.source == DrawSource::Mesh && r.material.cullBackFaces ? 1 : 0;
        if (culling != culling_) {
            if (culling)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
            culling_ = culling;
        }

        if (item.source == DrawSource::Sprite) {
            program.Set(sp->model, identity);
            BindVertexArray(sprites_);
            // Square k's six indices start at 6k and name its corners 4k..4k+3.
            const size_t firstIndex = item.first / 4 * 6;
            // With first = 8 and count = 12, three squares starting at square 2, this draws 18
            // indices from index 12, which is byte offset 48.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.count / 4 * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t)));
        } else if (item.source != DrawSource::Mesh) {
            program.Set(sp->model, identity);
            BindVertexArray(item.source == DrawSource::Line ? lines_ : facing_);
            if (item.topology == Renderer::Topology::TriangleStrip && splitsLongStrips_) {
                // Each piece handed over at once: the driver's rasterizer threads draw it while
                // this thread lays out the next, instead of idling until the frame's end.
                ForEachStripPiece(item.count, kStripPiece, [&](size_t first, size_t count) {
                    // Piece offsets are relative to the strip, so the strip's own start in the
                    // shared buffer is added.
                    glDrawArrays(GL_TRIANGLE_STRIP, static_cast<GLint>(item.first + first),
                                 static_cast<GLsizei>(count));
                    // The last piece is not flushed here, as no further piece of this strip is
                    // waiting to be laid out.
                    if (first + count < item.count) glFlush();
                });
            } else {
                glDrawArrays(item.topology == Renderer::Topology::TriangleStrip ? GL_TRIANGLE_STRIP
                                                                                : GL_TRIANGLES,
                             static_cast<GLint>(item.first), static_cast<GLsizei>(item.count));
            }
        } else {
            // The cast is unchecked: an item marked Mesh must hold a MeshRenderer, and its mesh
            // must not be null.
            const auto& mr = static_cast<const MeshRenderer&>(r);
            // Has to run before BindVertexArray, because a changed mesh is uploaded here and that
            // unbinds the vertex array.
            GpuGeometry* g = MeshGeometry(*mr.mesh);
            program.Set(sp->model, r.transform().LocalToWorldMatrix());
            BindVertexArray(*g);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g->indexCount()), GL_UNSIGNED_INT,
                           nullptr);
        }
        ++draws;
    }
    return draws;
}

// Meant to run once per frame, since cache ages are counted in these calls. A mesh last used at
// frame 130 has age 110 at the sweep of frame 240 and stays; at frame 360 its age is 230 and it
// goes.
void SceneDrawer::EndFrame() {
    textures_.EndFrame();
    if (++frame_ % kMeshCacheFrames != 0) return;
    std::erase_if(meshes_,
                  [&](auto& kv) { return frame_ - kv.second.lastUsed > kMeshCacheFrames; });
}

}  // namespace engine
