#include <cmath>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "scene/visualizers/MushroomField.h"
#include "scene/visualizers/MushroomFieldMesh.h"
#include "src/visualizers/MushroomShader.h"
#include "tests/render/RenderFixture.h"

namespace engine::testing {
namespace {

// The field is drawn with its back faces culled, which keeps the picture only if every cap, gill,
// stem and spot faces outwards: one part wound the other way would show its far side or vanish.
class MushroomFieldCull : public RenderFixture {
  protected:
    MeshRenderer* field_ = nullptr;
    Camera* camera_ = nullptr;

    void SetUp() override {
        RenderFixture::SetUp();
        if (!window_) return;
        auralume::RegisterMushroomShader();
        const auto shapes = auralume::MakeMushroomField(20261, 32, 19.0f);
        auto& r = scene().CreateObject("Field").AddComponent<MeshRenderer>();
        r.mesh = auralume::MakeMushroomFieldMesh(shapes);
        r.material = Material(auralume::kMushroomShader);
        for (size_t i = 0; i < shapes.size(); ++i)
            r.material.SetFloat("_Fresnel[" + std::to_string(i) + "]", 0.5f);
        field_ = &r;
        camera_ = &AddCamera("Camera", {0, 0, 0}, {0, 0, 0});
        camera_->fieldOfView = 45.0f;
        camera_->clearColor = Color(0.0f, 0.0f, 0.0f);
    }

    void LookFrom(Vec3 eye, Vec3 at) {
        const Vec3 d = at - eye;
        camera_->transform().SetPosition(eye);
        camera_->transform().SetEulerAngles({glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z))),
                                             glm::degrees(std::atan2(d.x, d.z)), 0.0f});
    }
};

TEST_P(MushroomFieldCull, CullingDrawsTheSamePictureFromAroundTheOrbit) {
    // Where the orbiting camera goes (high and low on its bob), and nearer than it ever comes.
    const Vec3 eyes[] = {
        {37.0f, 11.0f, 0.0f}, {0.0f, 8.0f, 37.0f}, {-26.0f, 14.0f, -26.0f}, {20.0f, 9.0f, -12.0f}};
    for (const Vec3& eye : eyes) {
        LookFrom(eye, {0.0f, 1.5f, 0.0f});
        field_->material.cullBackFaces = false;
        const Image whole = RenderFrames();
        field_->material.cullBackFaces = true;
        const Image culled = RenderFrames();
        const PictureComparison c = ComparePictures(whole, culled, 8, 20);
        EXPECT_GT(c.lit, kWidth * kHeight / 20) << eye.x << " " << eye.z;
        // A spot seen edge-on on a cap's outline may show a pixel of its underside; a part wound
        // inwards changes hundreds.
        EXPECT_LT(c.differing, 40) << eye.x << " " << eye.z << ": " << c.differing << " of "
                                   << c.lit << " lit pixels differ";
    }
}

INSTANTIATE_TEST_SUITE_P(BothApis, MushroomFieldCull,
                         ::testing::Values(GlApi::Core33, GlApi::Gles30), ApiName);

}  // namespace
}  // namespace engine::testing
