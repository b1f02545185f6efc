#include "scene/visualizers/MushroomField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/Random.h"

namespace auralume {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The glow colours of the field: mostly cool, a warm one now and then.
const engine::Color kGlows[] = {
    {0.15f, 0.85f, 1.0f, 1.0f},   // cyan
    {0.55f, 0.3f, 1.0f, 1.0f},    // violet
    {0.95f, 0.25f, 0.85f, 1.0f},  // magenta
    {0.25f, 1.0f, 0.6f, 1.0f},    // spring green
    {0.3f, 0.5f, 1.0f, 1.0f},     // blue
    {1.0f, 0.55f, 0.2f, 1.0f},    // amber
};

uint32_t Index(size_t i) {
    return static_cast<uint32_t>(i);
}

// Which way a grid's rows run: down a shape (or out from the middle of a floor), or up it.
enum class Rows { Down, Up };

// A ring-by-ring grid closed around y: `rings` rows of `segments` vertices, each row joined to
// the next, its triangles facing outwards (counter-clockwise seen from outside), so the field
// may be drawn with its back faces culled.
void JoinRings(engine::Mesh& m, size_t first, int rings, int segments, Rows rows = Rows::Down) {
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const size_t a = first + static_cast<size_t>(r * segments + s);
            const size_t b = first + static_cast<size_t>(r * segments + (s + 1) % segments);
            const size_t c = a + static_cast<size_t>(segments);
            const size_t d = b + static_cast<size_t>(segments);
            if (rows == Rows::Down)
                m.triangles.insert(m.triangles.end(),
                                   {Index(a), Index(c), Index(b), Index(b), Index(c), Index(d)});
            else
                m.triangles.insert(m.triangles.end(),
                                   {Index(a), Index(b), Index(c), Index(b), Index(d), Index(c)});
        }
}

// The cap: a dome of radius r and height h whose rim curls slightly under, wobbled so no two
// look alike; then the gills, a shallow cone from the rim in to the stem, dim (alpha masks the
// glow). It sits on the stem's top at y = 0.
std::shared_ptr<engine::Mesh> MakeCap(engine::Random& random, float r, float h, float stemTop) {
    auto m = std::make_shared<engine::Mesh>();
    constexpr int kSegments = 18;
    constexpr int kRings = 8;
    const float wobblePhase = random.Range(0.0f, 2.0f * kPi);
    const float wobble = random.Range(0.02f, 0.08f);
    const float droop = random.Range(0.0f, 0.25f);  // flat caps to bells
    auto radiusAt = [&](float phi) { return 1.0f + wobble * std::sin(3.0f * phi + wobblePhase); };
    for (int ring = 0; ring < kRings; ++ring) {
        // From just off the top (a small ring closes it) down past the equator.
        const float t = 0.08f + 0.92f * static_cast<float>(ring) / (kRings - 1);
        const float theta = t * kPi * 0.56f;
        for (int s = 0; s < kSegments; ++s) {
            const float phi = 2.0f * kPi * static_cast<float>(s) / kSegments;
            const float k = radiusAt(phi);
            const float across = r * std::sin(theta) * k;
            const float up = h * (std::cos(theta) - droop * t * t);
            m->vertices.push_back({across * std::cos(phi), up, across * std::sin(phi)});
            // Brighter body towards the top; the glow everywhere.
            const float shade = 0.55f + 0.45f * std::cos(theta);
            m->colors.push_back({shade, shade, shade, 1.0f});
        }
    }
    JoinRings(*m, 0, kRings, kSegments);
    // Close the top.
    const size_t top = m->vertices.size();
    m->vertices.push_back({0.0f, h, 0.0f});
    m->colors.push_back({1.0f, 1.0f, 1.0f, 1.0f});
    for (int s = 0; s < kSegments; ++s)
        m->triangles.insert(m->triangles.end(), {Index(top), Index(static_cast<size_t>(s)),
                                                 Index(static_cast<size_t>((s + 1) % kSegments))});
    // Gills: from the rim (the last ring) in to the stem's radius, a little higher.
    const size_t rim = static_cast<size_t>((kRings - 1) * kSegments);
    const size_t inner = m->vertices.size();
    for (int s = 0; s < kSegments; ++s) {
        const float phi = 2.0f * kPi * static_cast<float>(s) / kSegments;
        const engine::Vec3 edge = m->vertices[rim + static_cast<size_t>(s)];
        m->vertices.push_back(
            {stemTop * std::cos(phi), edge.y + 0.25f * h, stemTop * std::sin(phi)});
        m->colors.push_back({0.35f, 0.35f, 0.35f, 0.25f});
    }
    for (int s = 0; s < kSegments; ++s) {
        const size_t a = rim + static_cast<size_t>(s);
        const size_t b = rim + static_cast<size_t>((s + 1) % kSegments);
        const size_t c = inner + static_cast<size_t>(s);
        const size_t d = inner + static_cast<size_t>((s + 1) % kSegments);
        m->triangles.insert(m->triangles.end(),
                            {Index(a), Index(b), Index(c), Index(b), Index(d), Index(c)});
    }
    m->RecalculateNormals();
    return m;
}

// The stem: from the ground up to the cap, thinning upwards with a soft bend to one side and a
// slight foot.
std::shared_ptr<engine::Mesh> MakeStem(engine::Random& random, float height, float radius,
                                       engine::Vec3& topOut) {
    auto m = std::make_shared<engine::Mesh>();
    constexpr int kSegments = 10;
    constexpr int kRings = 7;
    const float bendAngle = random.Range(0.0f, 2.0f * kPi);
    const float bend = random.Range(0.0f, 0.25f) * height;
    for (int ring = 0; ring < kRings; ++ring) {
        const float t = static_cast<float>(ring) / (kRings - 1);
        const engine::Vec3 centre{bend * t * t * std::cos(bendAngle), height * t,
                                  bend * t * t * std::sin(bendAngle)};
        const float rr = radius * (1.25f - 0.45f * t + 0.35f * std::exp(-t * 12.0f));
        for (int s = 0; s < kSegments; ++s) {
            const float phi = 2.0f * kPi * static_cast<float>(s) / kSegments;
            m->vertices.push_back(centre +
                                  engine::Vec3(rr * std::cos(phi), 0.0f, rr * std::sin(phi)));
            const float shade = 0.5f + 0.5f * t;
            m->colors.push_back({shade, shade, shade, 0.35f + 0.4f * t});
        }
        if (ring == kRings - 1) topOut = centre;
    }
    JoinRings(*m, 0, kRings, kSegments, Rows::Up);
    m->RecalculateNormals();
    return m;
}

// Glowing dots on the cap's upper half: small flattened domes along the cap's surface.
std::shared_ptr<engine::Mesh> MakeSpots(engine::Random& random, const engine::Mesh& cap, int count,
                                        float size) {
    auto m = std::make_shared<engine::Mesh>();
    constexpr int kSegments = 7;
    // Candidate places: vertices of the upper rings (the dome rows come first).
    const size_t upper = std::min<size_t>(cap.vertices.size(), 18 * 5);
    for (int i = 0; i < count; ++i) {
        const size_t at = static_cast<size_t>(random.Range(18, static_cast<int>(upper)));
        const engine::Vec3 p = cap.vertices[at];
        const engine::Vec3 n = cap.normals[at];
        engine::Vec3 tangent = glm::normalize(glm::cross(n, engine::kUp) + engine::Vec3(1e-4f));
        const engine::Vec3 bitangent = glm::cross(n, tangent);
        const float s = size * random.Range(0.6f, 1.3f);
        const size_t centre = m->vertices.size();
        m->vertices.push_back(p + n * (0.35f * s));
        m->normals.push_back(n);
        m->colors.push_back({1.0f, 1.0f, 1.0f, 1.0f});
        for (int k = 0; k < kSegments; ++k) {
            const float a = 2.0f * kPi * static_cast<float>(k) / kSegments;
            const engine::Vec3 d = tangent * std::cos(a) + bitangent * std::sin(a);
            m->vertices.push_back(p + d * s + n * (0.05f * s));
            m->normals.push_back(n);  // flat: the dot reads as one solid spot
            m->colors.push_back({0.9f, 0.9f, 0.9f, 1.0f});
        }
        for (int k = 0; k < kSegments; ++k)
            m->triangles.insert(m->triangles.end(),
                                {Index(centre), Index(centre + 1 + static_cast<size_t>(k)),
                                 Index(centre + 1 + static_cast<size_t>((k + 1) % kSegments))});
    }
    return m;
}

engine::Color Scaled(const engine::Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, 1.0f};
}

}  // namespace

std::vector<MushroomShape> MakeMushroomField(unsigned seed, int count, float radius) {
    engine::Random random(seed);
    struct Placed {
        engine::Vec2 at;
        float reach;
    };
    std::vector<Placed> placed;
    std::vector<MushroomShape> field;
    // A few clusters; each mushroom goes near one, big ones first so the small fill the gaps.
    std::vector<engine::Vec2> clusters;
    const int clusterCount = std::max(1, count / 4);
    for (int c = 0; c < clusterCount; ++c) {
        const float a = random.Range(0.0f, 2.0f * kPi);
        const float d = c == 0 ? 0.0f : random.Range(0.35f, 0.95f) * radius;
        clusters.push_back({d * std::cos(a), d * std::sin(a)});
    }
    for (int i = 0; i < count; ++i) {
        const float grow = 1.0f - static_cast<float>(i) / static_cast<float>(count);
        const float capRadius = 0.6f + 2.1f * grow * grow * random.Range(0.7f, 1.0f);
        Placed spot{};
        bool found = false;
        for (int attempt = 0; attempt < 200 && !found; ++attempt) {
            const engine::Vec2 c = clusters[static_cast<size_t>(random.Range(0, clusterCount))];
            const float a = random.Range(0.0f, 2.0f * kPi);
            const float d = random.Range(0.0f, 4.0f + 3.0f * capRadius + attempt * 0.05f);
            const engine::Vec2 at = c + engine::Vec2(d * std::cos(a), d * std::sin(a));
            if (glm::length(at) > radius) continue;
            found = std::all_of(placed.begin(), placed.end(), [&](const Placed& p) {
                return glm::length(p.at - at) > 0.9f * (p.reach + capRadius);
            });
            spot = {at, capRadius};
        }
        if (!found) continue;
        placed.push_back(spot);

        MushroomShape m;
        m.position = {spot.at.x, 0.0f, spot.at.y};
        m.yaw = random.Range(0.0f, 360.0f);
        m.capRadius = capRadius;
        const size_t hue = static_cast<size_t>(random.Range(0, 100) < 8 ? 5 : random.Range(0, 5));
        m.glow = kGlows[hue];
        m.body = Scaled(kGlows[hue], 0.12f);
        const float stemHeight = capRadius * random.Range(1.1f, 2.0f);
        engine::Vec3 top{0.0f};
        m.stem = MakeStem(random, stemHeight, capRadius * random.Range(0.16f, 0.24f), top);
        auto cap =
            MakeCap(random, capRadius, capRadius * random.Range(0.45f, 0.85f), capRadius * 0.2f);
        // The cap sits on the stem's (bent) top.
        for (engine::Vec3& v : cap->vertices) v += top;
        cap->MarkChanged();
        m.spots =
            MakeSpots(random, *cap, 4 + static_cast<int>(capRadius * 4.0f), capRadius * 0.11f);
        m.cap = std::move(cap);
        field.push_back(std::move(m));
    }
    // Reactor i follows band value i, and the high bands run louder: shuffled, big and small
    // mushrooms of every colour share the loud and the quiet bands.
    for (size_t i = field.size(); i > 1; --i)
        std::swap(field[i - 1], field[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
    return field;
}

std::shared_ptr<engine::Mesh> MakeForestGround(const std::vector<MushroomShape>& field,
                                               float radius) {
    auto m = std::make_shared<engine::Mesh>();
    constexpr int kSegments = 64;
    constexpr int kRings = 28;
    engine::Random random(7);
    m->vertices.push_back({0.0f, 0.0f, 0.0f});
    for (int ring = 1; ring <= kRings; ++ring) {
        // Rings closer together near the middle, where the glow pools are.
        const float t = static_cast<float>(ring) / kRings;
        const float d = radius * t * t;
        for (int s = 0; s < kSegments; ++s) {
            const float phi = 2.0f * kPi * (static_cast<float>(s) + 0.5f * (ring % 2)) / kSegments;
            m->vertices.push_back(
                {d * std::cos(phi), random.Range(-0.05f, 0.05f) * t * 4.0f, d * std::sin(phi)});
        }
    }
    for (const engine::Vec3& v : m->vertices) {
        // Moss and soil, darker towards the edge so the floor fades into the night.
        const float moss = 0.5f + 0.5f * std::sin(v.x * 0.7f) * std::cos(v.z * 0.55f);
        const float fade = std::exp(-glm::length(v) / (radius * 0.35f));
        engine::Color c{(0.012f + 0.01f * moss) * fade + 0.004f,
                        (0.02f + 0.03f * moss) * fade + 0.004f,
                        (0.035f + 0.02f * moss) * fade + 0.008f, 1.0f};
        for (const MushroomShape& shape : field) {
            const float dist = glm::length(v - shape.position);
            const float reach = 1.0f + 1.5f * shape.capRadius;
            const float pool = 0.16f * std::exp(-(dist * dist) / (reach * reach));
            c.r += shape.glow.r * pool;
            c.g += shape.glow.g * pool;
            c.b += shape.glow.b * pool;
        }
        m->colors.push_back(c);
    }
    for (int s = 0; s < kSegments; ++s)
        m->triangles.insert(m->triangles.end(),
                            {0u, Index(1 + static_cast<size_t>(s)),
                             Index(1 + static_cast<size_t>((s + 1) % kSegments))});
    JoinRings(*m, 1, kRings, kSegments);
    m->RecalculateNormals();
    return m;
}

std::shared_ptr<engine::Mesh> MakeForestGrass(const std::vector<MushroomShape>& field,
                                              unsigned seed, float radius) {
    auto m = std::make_shared<engine::Mesh>();
    engine::Random random(seed);
    auto blade = [&](engine::Vec3 root, float height, const engine::Color& tip) {
        const float a = random.Range(0.0f, 2.0f * kPi);
        const float w = height * 0.08f;
        const engine::Vec3 side{w * std::cos(a), 0.0f, w * std::sin(a)};
        const engine::Vec3 lean{random.Range(-0.3f, 0.3f) * height, height,
                                random.Range(-0.3f, 0.3f) * height};
        const auto base = Index(m->vertices.size());
        m->vertices.insert(m->vertices.end(), {root - side, root + side, root + lean});
        const engine::Color foot{0.015f, 0.03f, 0.035f, 1.0f};
        m->colors.insert(m->colors.end(), {foot, foot, tip});
        m->triangles.insert(m->triangles.end(), {base, base + 1, base + 2});
    };
    // Tufts around each mushroom, lit faintly by its glow, and a scatter over the floor.
    for (const MushroomShape& shape : field) {
        const int tuft = 14;
        for (int i = 0; i < tuft; ++i) {
            const float a = random.Range(0.0f, 2.0f * kPi);
            const float d = random.Range(0.4f, 3.5f);
            const engine::Vec3 root =
                shape.position + engine::Vec3(d * std::cos(a), 0.0f, d * std::sin(a));
            blade(root, random.Range(0.3f, 1.1f), Scaled(shape.glow, 0.22f));
        }
    }
    for (int i = 0; i < 500; ++i) {
        const float a = random.Range(0.0f, 2.0f * kPi);
        const float d = radius * std::sqrt(random.Value());
        blade({d * std::cos(a), 0.0f, d * std::sin(a)}, random.Range(0.2f, 0.8f),
              {0.03f, 0.09f, 0.08f, 1.0f});
    }
    m->RecalculateNormals();
    return m;
}

}  // namespace auralume
