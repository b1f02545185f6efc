/*
 * Builds a scene of sixteen additive stars in front of a field of tiny distant ones, with two
 * cameras and a right eye for each. Both meshes are generated in code from unshared, flat-shaded
 * triangles with colours stored per vertex. The template function registers the star shader and
 * hands the mesh makers to holders that the build lambda carries along. Each build call then
 * creates the objects, takes the meshes from those holders and passes the star renderers and
 * cameras to the visualizer component. The random layouts use fixed seeds, so they depend on the
 * order of the draws.
 */
#include "scene/visualizers/StarsTemplate.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scene/visualizers/CustomizationCanvas.h"
#include "scene/visualizers/MadeOnFirstBuild.h"
#include "scene/visualizers/TemplateCameras.h"
#include "src/visualizers/SimpleRotate.h"
#include "src/visualizers/StarRotate.h"
#include "src/visualizers/StarShader.h"
#include "src/visualizers/Visualizer_Stars.h"

namespace auralume {

namespace {

using engine::Vec3;

constexpr int kStars = 16;

// Every triangle gets three vertices of its own, since a shared corner could hold only one normal
// and the facets would lose their hard edges. The normal follows the winding a, b, c by the
// right-hand rule. The corners must not lie on one line, or the cross product is zero and cannot
// be normalized.
void AddTriangle(engine::Mesh& m, Vec3 a, Vec3 b, Vec3 c, engine::Color color) {
    const Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (const Vec3& p : {a, b, c}) {
        m.vertices.push_back(p);
        m.normals.push_back(normal);
        m.colors.push_back(color);
    }
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2});
}

// The corners start at length sqrt(1 + g * g), about 1.902, and are normalized to the unit sphere
// so callers can scale them to a radius directly.
std::array<Vec3, 12> IcosahedronCorners() {
    const float g = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::array<Vec3, 12> v = {Vec3{-1, g, 0}, {1, g, 0}, {-1, -g, 0}, {1, -g, 0},
                              {0, -1, g},     {0, 1, g}, {0, -1, -g}, {0, 1, -g},
                              {g, 0, -1},     {g, 0, 1}, {-g, 0, -1}, {-g, 0, 1}};
    for (Vec3& p : v) p = glm::normalize(p);
    return v;
}

// Indices into the corner order above, so the two tables must change together. All faces are wound
// so that their right-hand normal points outwards.
constexpr std::array<std::array<int, 3>, 20> kIcosahedronFaces = {{
    {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
    {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
    {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1},
}};

// A spiky star one unit across its points: every face of a small icosahedron raised into a
// pyramid. Flat facets catch the rim shading differently, so a spinning star glints.
std::shared_ptr<engine::Mesh> MakeStarMesh() {
    auto m = std::make_shared<engine::Mesh>();
    const auto corners = IcosahedronCorners();
    // Base corners lie 0.42 from the centre and tips 1.0, which sets how sharp the spikes are. The
    // 20 base faces are covered by their pyramids and not emitted, leaving 60 triangles.
    const float core = 0.42f;
    for (const auto& f : kIcosahedronFaces) {
        const Vec3 a = corners[static_cast<size_t>(f[0])] * core;
        const Vec3 b = corners[static_cast<size_t>(f[1])] * core;
        const Vec3 c = corners[static_cast<size_t>(f[2])] * core;
        const Vec3 tip = glm::normalize(a + b + c) * 1.0f;
        const engine::Color white = engine::Color::White();
        AddTriangle(*m, a, b, tip, white);
        AddTriangle(*m, b, c, tip, white);
        AddTriangle(*m, c, a, tip, white);
    }
    return m;
}

// Faint far stars: tiny octahedra on a deep shell, sized with their distance so each covers a
// pixel or two, in whites with a touch of blue or warmth and brightness falling with depth.
std::shared_ptr<engine::Mesh> MakeFieldMesh(int count, uint64_t seed) {
    auto m = std::make_shared<engine::Mesh>();
    engine::Random random(seed);
    const Vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    static constexpr int kFaces[8][3] = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4},
                                         {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
    for (int i = 0; i < count; ++i) {
        // A uniform z with a uniform angle spreads the directions evenly over the sphere; two
        // uniform angles would crowd the poles. The max keeps rounding from putting a negative
        // number under the root.
        const float z = random.Range(-1.0f, 1.0f);
        const float a = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const float distance = random.Range(250.0f, 900.0f);
        const Vec3 centre = Vec3(r * std::cos(a), r * std::sin(a), z) * distance;
        const float size = distance * random.Range(0.0018f, 0.0042f);
        const float tone = random.Value();
        float bright = random.Range(0.25f, 1.0f);
        // Squaring favours faint stars, and the depth factor falls from about 1.03 at distance 250
        // to 0.6 at 900.
        bright = bright * bright * (1.2f - distance / 1500.0f);
        const engine::Color color = tone < 0.2f   ? engine::Color(0.75f, 0.85f, 1.0f, 1.0f)
                                    : tone < 0.3f ? engine::Color(1.0f, 0.85f, 0.7f, 1.0f)
                                                  : engine::Color(0.95f, 0.95f, 1.0f, 1.0f);
        for (const auto& f : kFaces)
            AddTriangle(*m, centre + axes[f[0]] * size, centre + axes[f[1]] * size,
                        centre + axes[f[2]] * size, color * bright);
    }
    // Brightness belongs in the colour channels only, so alpha is put back to 1 whatever the
    // scaling by bright did to it.
    for (engine::Color& c : m->colors) c.a = 1.0f;
    return m;
}

}  // namespace

VisualizerTemplate StarsVisualizerTemplate() {
    VisualizerTemplate t;
    t.name = "Stars";
    t.ThemeThumbnail = "theme_stars";
    t.PresetThumbnails = {"theme_stars_0"};
    const MadeOnFirstBuild<std::shared_ptr<engine::Mesh>> starMesh(MakeStarMesh);
    const MadeOnFirstBuild<std::shared_ptr<engine::Mesh>> fieldMesh(
        [] { return MakeFieldMesh(2400, 0x57a25); });
    RegisterStarShader();
    // The holders are captured by copy because the lambda outlives this function's locals.
    t.build = [starMesh, fieldMesh](engine::Scene& scene,
                                    engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject("Visualizer_Stars", parent);
        auto& v = root.AddComponent<Visualizer_Stars>();
        v.PREFERENCES_PRESET = "KARV_AV3_PRESET_STARS_PRESET";
        v.ThemeThumbnail = "theme_stars";
        v.PresetThumbnails = {"theme_stars_0"};
        v._MagicSlideData = {MagicSliderEntry({0.0f, 1.0f})};
        v._AxialAnimation = {0.35f, 0.3f, 0.35f};
        v._AxialAnimationChange = {1.3f, 0.9f, 1.7f};

        engine::GameObject& field = scene.CreateObject("StarField", &root);
        auto& fieldRenderer = field.AddComponent<engine::MeshRenderer>();
        fieldRenderer.mesh = fieldMesh.Get();
        fieldRenderer.material = engine::Material(engine::shaders::kUnlitColor);
        field.AddComponent<SimpleRotate>()._Speed = {0.0f, 0.6f, 0.25f};

        // The band stars on a loose spiral running away from the camera, spread to fill the
        // view at every depth: the bass close and large, the highs far and small, so the field
        // reads in depth.
        engine::GameObject& stars = scene.CreateObject("Stars", &root);
        stars.AddComponent<SimpleRotate>()._Speed = {0.0f, 0.0f, 2.0f};
        // Each star draws its radius, two angles and spin speed in that order, so an added draw
        // shifts the layout of everything after it.
        engine::Random layout(0x5ca1e);
        for (int i = 0; i < kStars; ++i) {
            engine::GameObject& star = scene.CreateObject("Star" + std::to_string(i), &stars);
            // About 137.5 degrees per step, so neighbours in depth land in well separated
            // directions.
            const float angle = static_cast<float>(i) * 2.39996f;
            const float depth = 20.0f + 17.0f * static_cast<float>(i);
            // depth + 40 is the distance from Camera_Deep at z -40, so the spiral widens in step
            // with its view. Star 0 has depth 20 and a radius of at most 22.8, star 15 depth 275
            // and at most 119.7. Moving that camera calls for a new offset here.
            const float radius = 0.38f * (depth + 40.0f) * layout.Range(0.55f, 1.0f);
            star.transform().localPosition = {1.5f * radius * std::cos(angle),
                                              radius * std::sin(angle), depth};
            // Size grows more slowly than distance: 6.5 at 60 from Camera_Deep but only about 12.9
            // at 315, so far stars still look smaller.
            star.transform().localScale = Vec3(6.0f + 0.025f * depth);
            star.transform().SetLocalEulerAngles(
                {layout.Range(0.0f, 360.0f), layout.Range(0.0f, 360.0f), 0.0f});
            auto& renderer = star.AddComponent<engine::MeshRenderer>();
            renderer.mesh = starMesh.Get();
            renderer.material = engine::Material(kStarShader, engine::BlendMode::Additive);
            renderer.material.renderQueue = engine::kRenderQueueTransparent;
            renderer.material.SetFloat("_Slider", 0.0f);
            auto& spin = star.AddComponent<StarRotate>();
            spin._Speed = layout.Range(25.0f, 70.0f);
            spin.SeedRandom(0x5747 + static_cast<uint64_t>(i));
            // Pushed in loop order, so the index in _Renderers runs from the nearest star in depth
            // to the farthest.
            v._Renderers.push_back(&renderer);
        }

        engine::Camera& side = AddLookingCamera(scene, root, "Camera_Side", {-170.0f, 50.0f, 60.0f},
                                                {0.0f, 0.0f, 150.0f}, 50.0f);
        engine::Camera& deep = AddLookingCamera(scene, root, "Camera_Deep", {0.0f, 0.0f, -40.0f},
                                                {0.0f, 0.0f, 150.0f}, 60.0f);
        // Both lists keep the same order, so a camera and its right eye share an index.
        v.Cameras = {&side, &deep};
        v.SecondaryCameras = {&AddRightEyeCamera(scene, side, 2.0f),
                              &AddRightEyeCamera(scene, deep, 2.0f)};

        BuildCustomizationCanvas(scene, root, v, SliderRanges{});
        return root;
    };
    return t;
}

}  // namespace auralume
