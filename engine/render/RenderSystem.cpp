#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuGeometry.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

constexpr int64_t kMeshCacheFrames = 120;

struct SceneContents {
    std::vector<const Camera*> cameras;
    std::vector<const Renderer*> renderers;
    const PostProcessVolume* volume = nullptr;
    const Light* light = nullptr;

    void Reset() {
        cameras.clear();
        renderers.clear();
        volume = nullptr;
        light = nullptr;
    }
    void Collect(const GameObject& object) {
        if (!object.activeInHierarchy()) return;
        for (auto& c : object.components()) {
            if (!c->enabled()) continue;
            if (auto* cam = dynamic_cast<const Camera*>(c.get()))
                cameras.push_back(cam);
            else if (auto* r = dynamic_cast<const Renderer*>(c.get()))
                renderers.push_back(r);
            else if (auto* v = dynamic_cast<const PostProcessVolume*>(c.get())) {
                if (!volume) volume = v;
            } else if (auto* l = dynamic_cast<const Light*>(c.get())) {
                if (!light || l->intensity > light->intensity) light = l;
            }
        }
        for (auto& child : object.children()) Collect(*child);
    }
};

struct DrawItem {
    const Renderer* renderer;
    size_t order;  // scene order, the last tie breaker
    size_t first = 0, count = 0;
    Renderer::Topology topology = Renderer::Topology::Triangles;
};

struct CachedMesh {
    std::unique_ptr<GpuGeometry> geometry;
    uint64_t version = 0;
    int64_t lastUsed = 0;
};

Vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

void ApplyBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

void ApplyProperties(ShaderProgram& program, const MaterialProperties& p) {
    for (auto& [name, v] : p.floats()) program.Set(name, v);
    for (auto& [name, c] : p.colors()) program.Set(name, ToVec4(c));
    for (auto& [name, v] : p.vectors()) program.Set(name, v);
}

}  // namespace

struct RenderSystem::Impl {
    GlApi api;
    TargetFormat sceneFormat = TargetFormat::Hdr;
    std::unique_ptr<RenderTarget> sceneTarget, finalTarget;
    std::unique_ptr<BloomEffect> bloom;
    std::unique_ptr<ShaderProgram> composite;
    std::unique_ptr<UiRenderer> ui;
    std::unordered_map<std::string, std::unique_ptr<ShaderProgram>> programs;
    std::unordered_set<std::string> warnedShaders;
    std::unordered_map<uint64_t, CachedMesh> meshes;
    GpuGeometry dynamic;
    std::vector<RenderVertex> dynamicVertices;
    std::vector<RenderVertex> meshScratch;
    // Kept across frames so a steady scene renders without allocating.
    SceneContents contents;
    std::vector<std::vector<DrawItem>> cameraItems;
    GLuint emptyVao = 0;
    int64_t frame = 0;

    explicit Impl(GlApi a) : api(a) {
        glGenVertexArrays(1, &emptyVao);
        composite = std::make_unique<ShaderProgram>(CompositeShader(), api);
        ui = std::make_unique<UiRenderer>(api);
    }
    ~Impl() { glDeleteVertexArrays(1, &emptyVao); }

    void EnsureTargets(int width, int height) {
        if (sceneTarget && sceneTarget->width() == width && sceneTarget->height() == height) return;
        sceneTarget = std::make_unique<RenderTarget>(width, height, sceneFormat, true);
        if (!sceneTarget->complete() && sceneFormat == TargetFormat::Hdr) {
            Log::Warning("render: no float colour buffers, glow is limited to the 0..1 range");
            sceneFormat = TargetFormat::Rgba8;
            sceneTarget = std::make_unique<RenderTarget>(width, height, sceneFormat, true);
        }
        finalTarget = std::make_unique<RenderTarget>(width, height, TargetFormat::Rgba8, false);
        if (!bloom) bloom = std::make_unique<BloomEffect>(api, sceneFormat);
    }

    ShaderProgram* Program(const std::string& name) {
        auto it = programs.find(name);
        if (it != programs.end()) return it->second->valid() ? it->second.get() : nullptr;
        const ShaderSource* source = FindSceneShader(name);
        if (!source) {
            if (warnedShaders.insert(name).second)
                Log::Warning("render: unknown shader \"" + name + "\", drawing it unlit");
            return name == shaders::kUnlitColor ? nullptr : Program(shaders::kUnlitColor);
        }
        auto& slot = programs[name];
        slot = std::make_unique<ShaderProgram>(*source, api);
        return slot->valid() ? slot.get() : nullptr;
    }

    GpuGeometry* MeshGeometry(const Mesh& mesh) {
        CachedMesh& entry = meshes[mesh.id()];
        entry.lastUsed = frame;
        if (!entry.geometry) entry.geometry = std::make_unique<GpuGeometry>();
        if (entry.version != mesh.version()) {
            entry.version = mesh.version();
            const size_t n = mesh.vertices.size();
            meshScratch.resize(n);
            for (size_t i = 0; i < n; ++i) {
                RenderVertex& v = meshScratch[i];
                v.position = mesh.vertices[i];
                v.normal = i < mesh.normals.size() ? mesh.normals[i] : kUp;
                v.color = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
                v.uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2(0.0f);
                v.uv2 = i < mesh.uv2.size() ? mesh.uv2[i] : Vec2(0.0f);
            }
            entry.geometry->Upload(meshScratch, mesh.triangles);
        }
        return entry.geometry.get();
    }

    void EvictUnusedMeshes() {
        std::erase_if(meshes,
                      [&](auto& kv) { return frame - kv.second.lastUsed > kMeshCacheFrames; });
    }
};

RenderSystem::RenderSystem(GlApi api) : api_(api), impl_(std::make_unique<Impl>(api)) {
    Log::Info(std::string("render: ") + ToString(api) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::Render(const Scene& scene, int width, int height) {
    if (width <= 0 || height <= 0) return;
    Impl& im = *impl_;
    ++im.frame;
    stats_ = {};
    im.EnsureTargets(width, height);
    stats_.hdr = im.sceneFormat == TargetFormat::Hdr;

    SceneContents& contents = im.contents;
    contents.Reset();
    for (auto& root : scene.roots()) contents.Collect(*root);
    // A stable insertion sort: a scene holds a handful of cameras, and std::stable_sort would
    // allocate every frame.
    auto& cams = contents.cameras;
    for (size_t i = 1; i < cams.size(); ++i)
        for (size_t j = i; j > 0 && cams[j]->depth < cams[j - 1]->depth; --j)
            std::swap(cams[j], cams[j - 1]);
    stats_.cameras = static_cast<int>(contents.cameras.size());

    // All camera-facing geometry of the frame goes into one buffer with one upload.
    const Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    auto& cameraItems = im.cameraItems;
    cameraItems.resize(contents.cameras.size());
    im.dynamicVertices.clear();
    for (size_t c = 0; c < contents.cameras.size(); ++c) {
        const Vec3 eye = contents.cameras[c]->transform().position();
        auto& items = cameraItems[c];
        items.clear();
        for (size_t i = 0; i < contents.renderers.size(); ++i) {
            const Renderer* r = contents.renderers[i];
            DrawItem item{r, i};
            if (r->buildsFacingGeometry()) {
                item.first = im.dynamicVertices.size();
                item.topology = r->BuildFacingGeometry(eye, im.dynamicVertices);
                item.count = im.dynamicVertices.size() - item.first;
                if (item.count == 0) continue;
            } else if (auto* mr = dynamic_cast<const MeshRenderer*>(r)) {
                if (!mr->mesh || mr->mesh->triangles.empty() || !mr->mesh->IsValid()) continue;
            } else {
                continue;
            }
            items.push_back(item);
        }
        // Scene order breaks the last tie, so the order is total and std::sort stays stable
        // without the buffer std::stable_sort would allocate.
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            const Material& ma = a.renderer->material;
            const Material& mb = b.renderer->material;
            if (ma.renderQueue != mb.renderQueue) return ma.renderQueue < mb.renderQueue;
            if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                return a.renderer->sortingOrder < b.renderer->sortingOrder;
            return a.order < b.order;
        });
    }
    const int growthsBefore = im.dynamic.reallocations();
    im.dynamic.Upload(im.dynamicVertices);
    stats_.dynamicVertices = im.dynamicVertices.size();
    stats_.dynamicBufferGrowths = im.dynamic.reallocations() - growthsBefore;

    im.sceneTarget->Bind();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    Vec4 lightColor(0.0f), lightDir(0, -1, 0, 0);
    if (contents.light) {
        lightColor = ToVec4(contents.light->color * contents.light->intensity);
        lightDir = Vec4(contents.light->transform().forward(), 0.0f);
    }

    for (size_t c = 0; c < contents.cameras.size(); ++c) {
        const Camera& cam = *contents.cameras[c];
        const PixelRect rect = cam.PixelRectFor(screen);
        if (rect.width <= 0 || rect.height <= 0) continue;
        glViewport(rect.x, rect.y, rect.width, rect.height);
        glEnable(GL_SCISSOR_TEST);
        glScissor(rect.x, rect.y, rect.width, rect.height);
        glDepthMask(GL_TRUE);
        if (cam.clearFlags == CameraClear::SolidColor) {
            glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, cam.clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (cam.clearFlags == CameraClear::DepthOnly) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        const Mat4 view = cam.ViewMatrix();
        const Mat4 projection = cam.ProjectionMatrix(cam.AspectFor(screen));
        const Vec3 eye = cam.transform().position();

        for (const DrawItem& item : cameraItems[c]) {
            const Renderer& r = *item.renderer;
            ShaderProgram* program = im.Program(r.material.shader);
            if (!program) continue;
            program->Use();
            program->Set("u_View", view);
            program->Set("u_Projection", projection);
            program->Set("u_CameraPosition", eye);
            if (const ShaderSource* src = FindSceneShader(r.material.shader))
                for (const ShaderDefault& d : src->defaults) {
                    if (d.isFloat)
                        program->Set(d.name, d.value.x);
                    else
                        program->Set(d.name, d.value);
                }
            program->Set("_LightColor", lightColor);
            program->Set("_LightDirection", lightDir);
            ApplyProperties(*program, r.material);
            if (const MaterialPropertyBlock* block = r.propertyBlock())
                ApplyProperties(*program, *block);
            ApplyBlend(r.material.blendMode);

            if (item.count > 0) {
                program->Set("u_Model", Mat4(1.0f));
                im.dynamic.Bind();
                glDrawArrays(item.topology == Renderer::Topology::TriangleStrip ? GL_TRIANGLE_STRIP
                                                                                : GL_TRIANGLES,
                             static_cast<GLint>(item.first), static_cast<GLsizei>(item.count));
            } else {
                const auto& mr = static_cast<const MeshRenderer&>(r);
                GpuGeometry* g = im.MeshGeometry(*mr.mesh);
                program->Set("u_Model", r.transform().LocalToWorldMatrix());
                g->Bind();
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g->indexCount()), GL_UNSIGNED_INT,
                               nullptr);
            }
            ++stats_.drawCalls;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(im.emptyVao);

    Vec4 bloomTint(0.0f);
    GLuint bloomTexture = im.sceneTarget->texture();
    const Bloom* bloom =
        contents.volume && contents.volume->hasBloom ? &contents.volume->bloom : nullptr;
    if (bloom && bloom->active && bloom->intensity > 0.0f) {
        bloomTexture = im.bloom->Apply(im.sceneTarget->texture(), width, height, *bloom);
        // The chain sums its levels; averaging keeps intensity 1 a moderate glow.
        bloomTint =
            ToVec4(bloom->tint) * (bloom->intensity / static_cast<float>(im.bloom->levelCount()));
    }

    im.finalTarget->Bind();
    glDisable(GL_DEPTH_TEST);
    im.composite->Use();
    im.composite->SetSampler("u_Scene", 0);
    im.composite->SetSampler("u_Bloom", 1);
    im.composite->Set("u_BloomTint", bloomTint);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, im.sceneTarget->texture());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloomTexture);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    // The interface lies over the finished 3D picture, glow included.
    if (auto* ui = scene.GetService<ui::UiSystem>()) {
        im.ui->Draw(ui->BuildDrawList(), width, height);
        stats_.drawCalls += im.ui->lastDrawCalls();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    if (im.frame % kMeshCacheFrames == 0) im.EvictUnusedMeshes();
}

void RenderSystem::Present(int windowWidth, int windowHeight) const {
    const RenderTarget* final = impl_->finalTarget.get();
    if (!final) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final->framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, final->width(), final->height(), 0, 0, windowWidth, windowHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderSystem::WaitForGpu() const {
    glFinish();
}

Image RenderSystem::ReadFrame() const {
    Image image;
    const RenderTarget* final = impl_->finalTarget.get();
    if (!final) return image;
    image.width = final->width();
    image.height = final->height();
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(image.height));
    glBindFramebuffer(GL_FRAMEBUFFER, final->framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows start at the bottom; image files start at the top.
    image.rgba.resize(bottomUp.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(image.height - 1 - y) * row, row,
                    image.rgba.data() + static_cast<size_t>(y) * row);
    return image;
}

}  // namespace engine
