#include <cstdlib>

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "tests/render/RenderFixture.h"

namespace engine::testing {
namespace {

// The same particles with their quads built on the CPU, per eye, into the frame's facing
// geometry.
class CpuFacedParticles : public ParticleSystem {
  public:
    bool facesOnGpu() const override { return false; }
};

class SpriteFacing : public RenderFixture {
  protected:
    // Both eyes of the split screen, close enough that the sprites beside them turn visibly
    // differently for each.
    void AddEyes() {
        for (int eye = 0; eye < 2; ++eye) {
            auto& camera = AddCamera(eye == 0 ? "Left" : "Right",
                                     {eye == 0 ? -2.0f : 2.0f, 3.0f, -14.0f}, {10.0f, 0.0f, 0.0f});
            camera.viewport = {eye == 0 ? 0.0f : 0.5f, 0.0f, 0.5f, 1.0f};
        }
    }

    // A cloud in world space that shrinks and fades over its life, and a tilted local-space cone
    // with the line glow, whose look depends on the quads' corners, blended by alpha.
    template <typename Kind>
    int AddParticles() {
        auto& cloud = scene().CreateObject("Cloud").AddComponent<Kind>();
        cloud.main.playOnAwake = false;
        cloud.main.startLifetime = 10.0f;
        cloud.main.startSize = 1.2f;
        cloud.main.startColor = Color(1.0f, 0.5f, 0.2f, 1.0f);
        cloud.shape.shape = ParticleShape::Sphere;
        cloud.shape.radius = 6.0f;
        cloud.sizeOverLifetime = Curve::Linear(1.0f, 0.2f);
        cloud.colorOverLifetimeEnabled = true;
        cloud.colorOverLifetime =
            Gradient({{Color::White(), 0.0f}, {Color(0.2f, 0.4f, 1.0f), 1.0f}},
                     {{1.0f, 0.0f}, {0.3f, 1.0f}});
        cloud.Seed(11);
        cloud.Emit(300);
        GameObject& coneObject = scene().CreateObject("Cone");
        coneObject.transform().SetPosition({0.0f, -3.0f, 2.0f});
        coneObject.transform().SetEulerAngles({-60.0f, 20.0f, 0.0f});
        auto& cone = coneObject.AddComponent<Kind>();
        cone.main.playOnAwake = false;
        cone.main.worldSpace = false;
        cone.main.startLifetime = 10.0f;
        cone.main.startSpeedMin = cone.main.startSpeedMax = 3.0f;
        cone.main.startSize = 0.8f;
        cone.material = Material(shaders::kAdditiveGlow, BlendMode::Alpha);
        cone.Seed(5);
        cone.Emit(120);
        return cloud.particleCount() + cone.particleCount();
    }
};

// Turning the quads in the vertex stage draws what the CPU's quads draw, for both eyes, from one
// upload of four corners a particle.
TEST_P(SpriteFacing, VertexStageDrawsTheCpuQuads) {
    AddEyes();
    const int particles = AddParticles<ParticleSystem>();
    const Image gpu = RenderFrames(3);
    EXPECT_EQ(window_->renderer().stats().dynamicVertices, static_cast<size_t>(particles) * 4)
        << "both eyes draw the same corners";
    for (auto& root : scene().roots())
        if (root->GetComponent<ParticleSystem>()) scene().Destroy(*root);
    RenderFrames();
    AddParticles<CpuFacedParticles>();
    const Image cpu = RenderFrames(3);
    ASSERT_EQ(gpu.rgba.size(), cpu.rgba.size());
    int lit[2] = {}, differing = 0;
    for (int y = 0; y < gpu.height; ++y)
        for (int x = 0; x < gpu.width; ++x) {
            const Rgb g = PixelAt(gpu, x, y), c = PixelAt(cpu, x, y);
            if (Brightness(c) > 0) ++lit[x < gpu.width / 2 ? 0 : 1];
            if (std::abs(g.r - c.r) > 8 || std::abs(g.g - c.g) > 8 || std::abs(g.b - c.b) > 8)
                ++differing;
        }
    const int half = gpu.width * gpu.height / 2;
    EXPECT_GT(lit[0], half / 10);
    EXPECT_GT(lit[1], half / 10);
    EXPECT_LT(differing, (lit[0] + lit[1]) / 200)
        << differing << " of " << lit[0] + lit[1] << " lit pixels differ";
}

INSTANTIATE_TEST_SUITE_P(BothApis, SpriteFacing, ::testing::Values(GlApi::Core33, GlApi::Gles30),
                         ApiName);

}  // namespace
}  // namespace engine::testing
