#include "engine/render/SceneDrawer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessShaders.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

namespace {

constexpr int64_t kMeshCacheFrames = 120;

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

void ApplyDefaults(ShaderProgram& program, const std::string& shader) {
    if (const ShaderSource* src = FindSceneShader(shader))
        for (const ShaderDefault& d : src->defaults) {
            if (d.isFloat)
                program.Set(d.name, d.value.x);
            else
                program.Set(d.name, d.value);
        }
}

// Every scene shader's main is wrapped so that its colour can be brought into range where it is
// written straight into the final picture.
std::string WrappedFragment(const char* body) {
    return std::string("#define main SceneMain\n") + body + "\n#undef main\n" + kKeepHueGlsl +
           "uniform float u_ToneMapOutput;\n"
           "void main() {\n"
           "    SceneMain();\n"
           "    if (u_ToneMapOutput > 0.5) o_Color.rgb = KeepHue(o_Color.rgb);\n"
           "}\n";
}

}  // namespace

SceneDrawer::SceneDrawer(GlApi api) : api_(api) {}
SceneDrawer::~SceneDrawer() = default;

ShaderProgram* SceneDrawer::Program(const std::string& name, DrawSource drawn) {
    auto& programs = drawn == DrawSource::Line     ? linePrograms_
                     : drawn == DrawSource::Sprite ? spritePrograms_
                                                   : programs_;
    auto it = programs.find(name);
    if (it != programs.end()) return it->second->valid() ? it->second.get() : nullptr;
    const ShaderSource* source = FindSceneShader(name);
    if (!source) {
        if (warnedShaders_.insert(name).second)
            Log::Warning("render: unknown shader \"" + name + "\", drawing it unlit");
        return name == shaders::kUnlitColor ? nullptr : Program(shaders::kUnlitColor, drawn);
    }
    const std::string fragment = WrappedFragment(source->fragment);
    const char* vertex = drawn == DrawSource::Line     ? LineVertexSource()
                         : drawn == DrawSource::Sprite ? SpriteVertexSource()
                                                       : source->vertex;
    const ShaderSource wrapped{source->name, vertex, fragment.c_str(), {}};
    auto& slot = programs[name];
    slot = std::make_unique<ShaderProgram>(wrapped, api_);
    return slot->valid() ? slot.get() : nullptr;
}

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
            v.normal = i < mesh.normals.size() ? mesh.normals[i] : kUp;
            v.color = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
            v.uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2(0.0f);
            v.uv2 = i < mesh.uv2.size() ? mesh.uv2[i] : Vec2(0.0f);
        }
        entry.geometry->Upload(meshScratch_, mesh.triangles);
    }
    return entry.geometry.get();
}

int SceneDrawer::UploadFacingGeometry(const std::vector<RenderVertex>& vertices) {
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
    sprites_.Upload(vertices, vertices.capacity());
    return sprites_.reallocations() - before;
}

void SceneDrawer::ClearViewport(const Camera& cam, Vec2 screen) const {
    const PixelRect rect = cam.PixelRectFor(screen);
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
}

int SceneDrawer::DrawCamera(const Camera& cam, const std::vector<DrawItem>& items, Vec2 screen,
                            const Light* light, bool toneMap) {
    const PixelRect rect = cam.PixelRectFor(screen);
    if (rect.width <= 0 || rect.height <= 0) return 0;
    ClearViewport(cam, screen);
    const Mat4 view = cam.ViewMatrix();
    const Mat4 projection = cam.ProjectionMatrix(cam.AspectFor(screen));
    const Vec3 eye = cam.transform().position();
    Vec4 lightColor(0.0f), lightDir(0, -1, 0, 0);
    if (light) {
        lightColor = ToVec4(light->color * light->intensity);
        lightDir = Vec4(light->transform().forward(), 0.0f);
    }
    int draws = 0;
    for (const DrawItem& item : items) {
        const Renderer& r = *item.renderer;
        ShaderProgram* program = Program(r.material.shader, item.source);
        if (!program) continue;
        program->Use();
        program->Set("u_View", view);
        program->Set("u_Projection", projection);
        program->Set("u_CameraPosition", eye);
        program->Set("u_ToneMapOutput", toneMap ? 1.0f : 0.0f);
        ApplyDefaults(*program, r.material.shader);
        program->Set("_LightColor", lightColor);
        program->Set("_LightDirection", lightDir);
        ApplyProperties(*program, r.material);
        if (const MaterialPropertyBlock* block = r.propertyBlock())
            ApplyProperties(*program, *block);
        ApplyBlend(r.material.blendMode);
        textures_.Bind(r.material.mainTexture.get(), 0);
        program->SetSampler("_MainTex", 0);

        if (item.source == DrawSource::Sprite) {
            program->Set("u_Model", Mat4(1.0f));
            sprites_.Bind();
            // Square k's six indices start at 6k and name its corners 4k..4k+3.
            const size_t firstIndex = item.first / 4 * 6;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.count / 4 * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t)));
        } else if (item.source != DrawSource::Mesh) {
            program->Set("u_Model", Mat4(1.0f));
            if (item.source == DrawSource::Line)
                lines_.Bind();
            else
                facing_.Bind();
            glDrawArrays(item.topology == Renderer::Topology::TriangleStrip ? GL_TRIANGLE_STRIP
                                                                            : GL_TRIANGLES,
                         static_cast<GLint>(item.first), static_cast<GLsizei>(item.count));
        } else {
            const auto& mr = static_cast<const MeshRenderer&>(r);
            GpuGeometry* g = MeshGeometry(*mr.mesh);
            program->Set("u_Model", r.transform().LocalToWorldMatrix());
            g->Bind();
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g->indexCount()), GL_UNSIGNED_INT,
                           nullptr);
        }
        ++draws;
    }
    return draws;
}

void SceneDrawer::EndFrame() {
    textures_.EndFrame();
    if (++frame_ % kMeshCacheFrames != 0) return;
    std::erase_if(meshes_,
                  [&](auto& kv) { return frame_ - kv.second.lastUsed > kMeshCacheFrames; });
}

}  // namespace engine
