/*
 * Builds the flat, vertex-coloured meshes of a backdrop (sky wall, striped sun, road and road
 * dashes) and moves one object along z in a loop. The four mesh builders append rectangles through
 * one shared helper and call MarkChanged once their geometry is complete. The dash builder and the
 * scrolling component work as a pair: both must be given the same period, or the pattern jumps
 * when the position wraps.
 */
#include "scene/visualizers/RetroBackdrop.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace auralume {

namespace {

// Corners must go round the rectangle with a and b as the bottom edge, because the colours are
// assigned by position and the two triangles share the diagonal from a to c.
void Quad(engine::Mesh& m, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d,
          engine::Color bottom, engine::Color top) {
    // Taken before the insert, so the indices point at the four vertices about to be added.
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.colors.insert(m.colors.end(), {bottom, bottom, top, top});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return a * (1.0f - t) + b * t;
}

}  // namespace

std::shared_ptr<engine::Mesh> MakeSkyMesh() {
    auto m = std::make_shared<engine::Mesh>();
    // Heights and colours of the sky's bands, from below the horizon to the zenith.
    struct Band {
        float y;
        engine::Color c;
    };
    const Band bands[] = {
        {-400.0f, engine::Color(0.22f, 0.03f, 0.24f)}, {0.0f, engine::Color(0.40f, 0.06f, 0.36f)},
        {120.0f, engine::Color(0.30f, 0.05f, 0.34f)},  {420.0f, engine::Color(0.08f, 0.01f, 0.16f)},
        {1100.0f, engine::Color(0.015f, 0.0f, 0.05f)}, {3000.0f, engine::Color(0.0f, 0.0f, 0.02f)}};
    const float left = -3500.0f, right = 3500.0f;
    // Six heights give five quads; each starts with the height and colour the previous one ended
    // on, so the gradient has no seam.
    for (size_t i = 0; i + 1 < std::size(bands); ++i)
        Quad(*m, {left, bands[i].y, 0.0f}, {right, bands[i].y, 0.0f}, {right, bands[i + 1].y, 0.0f},
             {left, bands[i + 1].y, 0.0f}, bands[i].c, bands[i + 1].c);
    m->MarkChanged();
    return m;
}

std::shared_ptr<engine::Mesh> MakeStripedSunMesh(float radius) {
    auto m = std::make_shared<engine::Mesh>();
    constexpr int kSlices = 64;
    const engine::Color top(1.0f, 0.9f, 0.35f), bottom(1.0f, 0.3f, 0.42f);
    for (int i = 0; i < kSlices; ++i) {
        // y runs from the bottom (−1) to the top (1) of the disc.
        const float y0 = -1.0f + 2.0f * static_cast<float>(i) / kSlices;
        const float y1 = -1.0f + 2.0f * static_cast<float>(i + 1) / kSlices;
        // The lower half: every band of eight slices loses its lowest slices, more of them
        // further down.
        if (y1 <= 0.05f) {
            const int inBand = i % 8;
            // Integer division widens the gaps going down: slices 24 to 26 are dropped and 27 to
            // 31 kept, while at the very bottom 0 to 5 are dropped and only 6 and 7 kept.
            const int cut = 2 + (kSlices / 2 - i) / 6;
            if (inBand < cut) continue;
        }
        const float w0 = std::sqrt(std::max(0.0f, 1.0f - y0 * y0));
        const float w1 = std::sqrt(std::max(0.0f, 1.0f - y1 * y1));
        const engine::Color c0 = Mix(bottom, top, (y0 + 1.0f) / 2.0f);
        const engine::Color c1 = Mix(bottom, top, (y1 + 1.0f) / 2.0f);
        Quad(*m, {-w0 * radius, y0 * radius, 0.0f}, {w0 * radius, y0 * radius, 0.0f},
             {w1 * radius, y1 * radius, 0.0f}, {-w1 * radius, y1 * radius, 0.0f}, c0, c1);
    }
    m->MarkChanged();
    return m;
}

std::shared_ptr<engine::Mesh> MakeRoadMesh(float width, float length) {
    auto m = std::make_shared<engine::Mesh>();
    const float h = width / 2.0f;
    const engine::Color asphalt(0.05f, 0.035f, 0.08f);
    const engine::Color edge(0.95f, 0.55f, 0.85f);
    Quad(*m, {-h, 0.0f, 0.0f}, {h, 0.0f, 0.0f}, {h, 0.0f, length}, {-h, 0.0f, length}, asphalt,
         asphalt);
    // Each line is 0.8 wide and inset 0.8 from its side: a width of 20 puts them at -9.2 to -8.4
    // and 8.4 to 9.2. The 0.02 lift avoids depth fighting with the asphalt.
    for (float x : {-h + 0.8f, h - 1.6f})
        Quad(*m, {x, 0.02f, 0.0f}, {x + 0.8f, 0.02f, 0.0f}, {x + 0.8f, 0.02f, length},
             {x, 0.02f, length}, edge, edge);
    m->MarkChanged();
    return m;
}

std::shared_ptr<engine::Mesh> MakeRoadDashesMesh(float dash, float period, float length) {
    auto m = std::make_shared<engine::Mesh>();
    const engine::Color paint(1.0f, 0.85f, 0.55f);
    // The period must be above zero, or z never reaches the bound. A period of 16 and length of 40
    // start dashes at 0, 16, 32 and 48.
    for (float z = 0.0f; z < length + period; z += period)
        Quad(*m, {-0.4f, 0.0f, z}, {0.4f, 0.0f, z}, {0.4f, 0.0f, z + dash}, {-0.4f, 0.0f, z + dash},
             paint, paint);
    m->MarkChanged();
    return m;
}

void RoadScroll::Update() {
    engine::Transform& t = transform();
    // The remainder is kept on wrapping, so with period 16 a step from 15.5 to 16.5 lands on 0.5
    // without a hitch. The step is per call, not scaled by time.
    t.localPosition.z = std::fmod(t.localPosition.z + speed, period);
}

}  // namespace auralume
