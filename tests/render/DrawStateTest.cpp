#include <array>
#include <cmath>
#include <functional>

#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/ui/Texture.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/DemoScene.h"

namespace engine::testing {
namespace {

constexpr const char* kTextured = "Test/Textured";

bool Is(Rgb c, Rgb want) {
    return c.r == want.r && c.g == want.g && c.b == want.b;
}

std::shared_ptr<ui::Texture> OnePixel(const Color& c) {
    auto t = std::make_shared<ui::Texture>(1, 1);
    t->Fill(c);
    return t;
}

// The GL is called only for what differs from the draw before, so a value, texture or program that
// one draw leaves behind must never show in the next one that does not set it.
class DrawState : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (!window_) return;
        RegisterSceneShader(
            {kTextured,
             "uniform sampler2D _MainTex;\n"
             "void main() { o_Color = texture(_MainTex, v_Uv) * _Color * v_Color; }\n",
             {{"_Color", Vec4(1.0f), false}}});
    }
    // A quad at depth 20 whose centre lands at pixel column `x` of the unturned camera at the
    // origin.
    MeshRenderer& AddQuad(const char* name, int x, const char* shader = shaders::kUnlitColor) {
        GameObject& o = scene().CreateObject(name);
        const float unitsPerPixel = std::tan(glm::radians(30.0f)) * 20.0f / (kHeight / 2.0f);
        o.transform().SetPosition({(x - kWidth / 2.0f) * unitsPerPixel, 0, 20});
        o.transform().localScale = Vec3(3.0f);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = quad_;
        r.material = Material(shader);
        return r;
    }
    std::shared_ptr<Mesh> quad_ = MakeQuadMesh();
};

TEST_P(DrawState, EachDrawShowsItsOwnValuesTextureAndProgramOnly) {
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0});
    auto texture = OnePixel(Color(0, 1, 0));
    MeshRenderer& red = AddQuad("Red", 30);
    red.material.SetMainColor(Color(1, 0, 0));
    MeshRenderer& plain = AddQuad("NoColour", 90);
    plain.material.Clear();
    MeshRenderer& textured = AddQuad("Textured", 150, kTextured);
    textured.material.mainTexture = texture;
    AddQuad("NoTexture", 210, kTextured);
    MeshRenderer& blocked = AddQuad("Block", 270);
    blocked.material.SetMainColor(Color(1, 0, 0));
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color(0, 0, 1));
    blocked.SetPropertyBlock(block);

    struct Step {
        const char* what;
        std::function<void()> change;
        std::array<Rgb, 5> want;  // at columns 30, 90, 150, 210, 270
    };
    const Step steps[] = {
        {"first frame",
         [] {},
         {{{255, 0, 0}, {255, 255, 255}, {0, 255, 0}, {255, 255, 255}, {0, 0, 255}}}},
        {"the same again",
         [] {},
         {{{255, 0, 0}, {255, 255, 255}, {0, 255, 0}, {255, 255, 255}, {0, 0, 255}}}},
        {"a colour and the texture's pixels change",
         [&] {
             red.material.SetMainColor(Color(1, 1, 0));
             texture->Fill(Color(0, 0, 1));
             texture->MarkChanged();
         },
         {{{255, 255, 0}, {255, 255, 255}, {0, 0, 255}, {255, 255, 255}, {0, 0, 255}}}},
        {"the block goes",
         [&] { blocked.ClearPropertyBlock(); },
         {{{255, 255, 0}, {255, 255, 255}, {0, 0, 255}, {255, 255, 255}, {255, 0, 0}}}},
        {"a material loses its colour",
         [&] { red.material.Clear(); },
         {{{255, 255, 255}, {255, 255, 255}, {0, 0, 255}, {255, 255, 255}, {255, 0, 0}}}},
    };
    for (const Step& step : steps) {
        step.change();
        const Image image = RenderFrames();
        for (size_t i = 0; i < step.want.size(); ++i) {
            const Rgb got = PixelAt(image, 30 + 60 * static_cast<int>(i), kHeight / 2);
            EXPECT_TRUE(Is(got, step.want[i]))
                << step.what << ", quad " << i << ": " << got.r << " " << got.g << " " << got.b;
        }
    }
}

// Culling is a draw's own: a draw that culls hides only its own back faces, one after it that
// does not shows them, and the glow passes after the cameras draw whole.
TEST_P(DrawState, OnlyDrawsThatCullLoseTheirBackFaces) {
    AddCamera("Camera", {0, 0, 0}, {0, 0, 0});
    GameObject& volume = scene().CreateObject("Volume");
    Bloom& bloom = volume.AddComponent<PostProcessVolume>().bloom;
    bloom.intensity = 0.5f;
    bloom.threshold = 0.9f;
    struct Quad {
        int x;
        bool turned, culls;
    };
    // The last draw culls, so a pass after the cameras would inherit it.
    const Quad quads[] = {{30, false, true},
                          {90, true, false},
                          {150, true, true},
                          {210, true, false},
                          {270, false, true}};
    for (const Quad& q : quads) {
        MeshRenderer& r = AddQuad("Quad", q.x);
        if (q.turned) r.transform().SetEulerAngles({0, 180, 0});
        r.material.cullBackFaces = q.culls;
        r.material.SetMainColor(Color(0.6f, 0.6f, 0.6f));
    }
    for (bool glow : {false, true, false}) {
        bloom.active = glow;
        const Image image = RenderFrames();
        for (const Quad& q : quads) {
            const int got = Brightness(PixelAt(image, q.x, kHeight / 2));
            if (q.turned && q.culls)
                EXPECT_LT(got, 60) << "column " << q.x << (glow ? " with glow" : "");
            else
                EXPECT_GE(got, 3 * 153) << "column " << q.x << (glow ? " with glow" : "");
        }
    }
}

// Two cameras side by side, each three units to one side of a quad: each half shows it on its own
// side only if each camera draws with its own view.
TEST_P(DrawState, EachCameraDrawsWithItsOwnView) {
    Camera& left = AddCamera("Left", {-3, 0, 0}, {0, 0, 0});
    left.viewport = {0, 0, 0.5f, 1};
    Camera& right = AddCamera("Right", {3, 0, 0}, {0, 0, 0});
    right.viewport = {0.5f, 0, 0.5f, 1};
    GameObject& o = scene().CreateObject("Quad");
    o.transform().SetPosition({0, 0, 10});
    o.transform().localScale = Vec3(2.0f);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = quad_;
    r.material.SetMainColor(Color(0, 1, 0));

    // Half a viewport is 10 tan 30 * (160 / 240) = 3.85 units wide at the quad's depth, so its
    // centre is 3 / 3.85 of 80 pixels from each half's middle.
    const int offset = static_cast<int>(
        3.0f / (10.0f * std::tan(glm::radians(30.0f)) * (kWidth / 2.0f) / kHeight) *
        (kWidth / 4.0f));
    for (int frame = 0; frame < 2; ++frame) {
        const Image image = RenderFrames();
        EXPECT_TRUE(Is(PixelAt(image, kWidth / 4 + offset, kHeight / 2), {0, 255, 0}));
        EXPECT_TRUE(Is(PixelAt(image, 3 * kWidth / 4 - offset, kHeight / 2), {0, 255, 0}));
        EXPECT_EQ(Brightness(PixelAt(image, kWidth / 4, kHeight / 2)), 0);
        EXPECT_EQ(Brightness(PixelAt(image, 3 * kWidth / 4, kHeight / 2)), 0);
    }
}

// Materials' values may reach the fragment stage through the vertex stage (as on software
// drivers) or as its own uniforms: the picture is the same to the last bit either way, with glow
// and with the colour brought into range as it is written.
TEST_P(DrawState, ValuesThroughTheVertexStageDrawTheSamePicture) {
    GameObject& root = auralume::testing::BuildDemoScene(scene());
    RenderFrames(30);
    scene().time().timeScale = 0.0f;  // the same frame from here on
    RenderSystem& renderer = window_->renderer();
    for (bool glow : {true, false}) {
        root.GetComponentInChildren<PostProcessVolume>()->bloom.active = glow;
        renderer.SetValuesThroughVertexStage(true);
        const Image through = RenderFrames(2);
        renderer.SetValuesThroughVertexStage(false);
        const Image own = RenderFrames(2);
        ASSERT_EQ(through.rgba.size(), own.rgba.size());
        size_t differing = 0;
        for (size_t i = 0; i < own.rgba.size(); ++i) differing += through.rgba[i] != own.rgba[i];
        EXPECT_EQ(differing, 0u) << (glow ? "with glow" : "without glow");
        size_t lit = 0;
        for (size_t i = 0; i < own.rgba.size(); i += 4) lit += own.rgba[i] + own.rgba[i + 1] > 0;
        EXPECT_GT(lit, own.rgba.size() / 4 / 20) << "the demo covers a good part of the picture";
    }
}

constexpr const char* kProbeVertex = R"(
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model;
void main() { gl_Position = u_Model * vec4(a_Position, 1.0); }
)";
constexpr const char* kProbeFragment = R"(
uniform vec4 u_Color;
uniform float u_Level;
uniform sampler2D u_Texture;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = texture(u_Texture, vec2(0.5)) * u_Color * u_Level; }
)";

std::array<float, 4> Held(ShaderProgram& program, const char* name) {
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    std::array<float, 4> v{};
    glGetUniformfv(static_cast<GLuint>(current), program.Location(name), v.data());
    return v;
}

TEST_P(DrawState, ProgramSendsAValueOnlyWhenItDiffersAndTheLastStagedOne) {
    ShaderProgram program({"Probe", kProbeVertex, kProbeFragment, {}}, GetParam());
    ASSERT_TRUE(program.valid());
    program.Use();
    const auto color = program.Find("u_Color");
    const auto level = program.Find("u_Level");
    using V = std::array<float, 4>;
    struct Step {
        const char* what;
        std::function<void()> act;
        int calls;  // GL calls it makes
        V color;    // what u_Color holds after it
    };
    const Vec4 white(1.0f), red(1, 0, 0, 1), blue(0, 0, 1, 1);
    const Step steps[] = {
        {"a first value", [&] { program.Set(color, red); }, 1, {1, 0, 0, 1}},
        {"the same value", [&] { program.Set(color, red); }, 0, {1, 0, 0, 1}},
        {"by name", [&] { program.Set("u_Color", red); }, 0, {1, 0, 0, 1}},
        {"a default under a draw's own value",
         [&] {
             program.Stage(color, white);
             program.Stage(color, blue);
             program.Flush();
         },
         1,
         {0, 0, 1, 1}},
        {"the default alone, next draw",
         [&] {
             program.Stage(color, white);
             program.Flush();
         },
         1,
         {1, 1, 1, 1}},
        {"the default alone again",
         [&] {
             program.Stage(color, white);
             program.Flush();
         },
         0,
         {1, 1, 1, 1}},
        {"a float staged beside it",
         [&] {
             program.Stage(color, white);
             program.Stage(level, 0.5f);
             program.Flush();
         },
         1,
         {1, 1, 1, 1}},
        {"a sampler, twice",
         [&] {
             program.SetSampler("u_Texture", 2);
             program.SetSampler("u_Texture", 2);
         },
         1,
         {1, 1, 1, 1}},
        {"a name the program does not use",
         [&] { program.Set("u_Missing", red); },
         0,
         {1, 1, 1, 1}},
    };
    for (const Step& step : steps) {
        const int64_t before = program.uniformCalls();
        step.act();
        EXPECT_EQ(program.uniformCalls() - before, step.calls) << step.what;
        EXPECT_EQ(Held(program, "u_Color"), step.color) << step.what;
    }
    EXPECT_EQ(Held(program, "u_Level")[0], 0.5f);
    GLint current = 0, unit = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    glGetUniformiv(static_cast<GLuint>(current), program.Location("u_Texture"), &unit);
    EXPECT_EQ(unit, 2);
    EXPECT_FALSE(program.Find("u_Missing").active());
    EXPECT_EQ(program.Location("u_Missing"), -1);
}

INSTANTIATE_TEST_SUITE_P(BothApis, DrawState, ::testing::Values(GlApi::Core33, GlApi::Gles30),
                         ApiName);

}  // namespace
}  // namespace engine::testing
