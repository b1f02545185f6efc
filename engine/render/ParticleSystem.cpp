/*
 * Keeps a pool of particles, ages and moves them on each Update, and turns them into camera-facing
 * quads or sprite corners. Simulate removes expired particles, moves the survivors and then emits
 * new ones, so a particle first moves on the step after its birth. Positions are in world space or
 * the object's space according to main.worldSpace; Emit writes them by that flag and Sprite reads
 * them by it, so flipping it reinterprets particles already alive. Sprite gives both kinds of
 * build the same centre, size and colour.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"

namespace engine {

ParticleSystem::ParticleSystem() {
    material = Material(shaders::kParticle, BlendMode::Additive);
}

// A negative maxParticles counts as zero, since cast to size_t it would request a huge reserve.
void ParticleSystem::Start() {
    // The whole pool up front: a filling system never reallocates mid-run.
    particles_.reserve(static_cast<size_t>(std::max(main.maxParticles, 0)));
    if (main.playOnAwake) playing_ = true;
}

void ParticleSystem::Update() {
    Simulate(scene().time().deltaTime);
}

Vec3 ParticleSystem::SampleDirection(Vec3& offset) {
    offset = Vec3(0.0f);
    if (shape.shape == ParticleShape::Point) {
        // Any direction, uniform on the sphere.
        const float z = random_.Range(-1.0f, 1.0f);
        const float a = random_.Range(0.0f, 6.2831853f);
        // Slices of a sphere with equal height have equal area, so a uniform z and angle cover it
        // evenly. r is the slice's radius, 0.8 at z = 0.6; the max keeps rounding from putting a
        // negative under the root.
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return {r * std::cos(a), r * std::sin(a), z};
    }
    if (shape.shape == ParticleShape::Sphere) {
        Vec3 d;
        // Redrawing points outside the unit ball leaves the rest uniform within it, so offsets
        // fill the volume. Points almost at the centre are redrawn too, because they have no
        // usable direction to normalize.
        do {
            d = {random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f),
                 random_.Range(-1.0f, 1.0f)};
        } while (glm::dot(d, d) > 1.0f || glm::dot(d, d) < 1e-6f);
        offset = d * shape.radius;
        return glm::normalize(d);
    }
    // Cone: from a disc of the radius, spreading up to the half angle around +z.
    const float a = random_.Range(0.0f, 6.2831853f);
    // Area grows with the square of the radius, so the root spreads points evenly: a draw of 0.25
    // gives 0.5, and a quarter of the points fall in the inner half radius.
    const float r = std::sqrt(random_.Value());
    const Vec3 disc{std::cos(a) * r, std::sin(a) * r, 0.0f};
    offset = disc * shape.radius;
    // The tangent grows without bound towards 90 degrees, hence the clamp at 89. The lean grows
    // with distance from the axis: at 45 degrees, a point halfway out tilts about 27 degrees and
    // one on the rim the full 45.
    const float spread = std::tan(glm::radians(std::clamp(shape.angle, 0.0f, 89.0f)));
    return glm::normalize(Vec3(disc.x * spread, disc.y * spread, 1.0f));
}

void ParticleSystem::Emit(int count) {
    const bool attached = !main.worldSpace;
    const Mat4 toWorld = transform().LocalToWorldMatrix();
    const Quat rotation = transform().rotation();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
        Vec3 offset;
        const Vec3 dir = SampleDirection(offset);
        // Ordering the two bounds lets them be set either way round.
        const float speed = random_.Range(std::min(main.startSpeedMin, main.startSpeedMax),
                                          std::max(main.startSpeedMin, main.startSpeedMax));
        Particle p{};
        p.position = attached ? offset : Vec3(toWorld * Vec4(offset, 1.0f));
        // Only the rotation is applied, so the object's scale spreads world-space offsets but does
        // not alter speed.
        p.velocity = (attached ? dir : rotation * dir) * speed;
        // The floor keeps Sprite's division by lifetime away from zero.
        p.lifetime = std::max(main.startLifetime, 1e-3f);
        p.size = main.startSize * main.sizeMultiplier;
        p.color = main.startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    for (Particle& p : particles_) p.position += (p.velocity + velocityOverLifetime) * dt;
    if (!playing_) return;
    // The fraction left over carries to the next step, so the rate holds at any frame length: 50 a
    // second at 0.025 s adds 1.25, emitting 1 and carrying 0.25. Particles that a full pool turns
    // away are not owed later.
    emitDebt_ += emissionRate * dt;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
}

Renderer::Topology ParticleSystem::BuildFacingGeometry(const Vec3& eye,
                                                       std::vector<RenderVertex>& out) const {
    size_t start = 0;
    return BuildFacingGeometryForEyes({&eye, 1}, out, {&start, 1});
}

SpriteVertex ParticleSystem::Sprite(const Particle& p, const Mat4& toWorld) const {
    // Simulate removes particles once age reaches lifetime, so this stays below 1 for those that
    // remain.
    const float life = p.age / p.lifetime;
    const Color c = colorOverLifetimeEnabled ? p.color * colorOverLifetime.Evaluate(life) : p.color;
    SpriteVertex s;
    s.centre = main.worldSpace ? p.position : Vec3(toWorld * Vec4(p.position, 1.0f));
    s.half = 0.5f * p.size * sizeOverLifetime.Evaluate(life);
    s.color[0] = c.r;
    s.color[1] = c.g;
    s.color[2] = c.b;
    s.color[3] = c.a;
    s.life = life;
    return s;
}

// One pass over the particles for every eye: a particle's place, size and colour are worked
// out once, only its quad's facing per eye; eye e's quads follow eye e-1's.
Renderer::Topology ParticleSystem::BuildFacingGeometryForEyes(std::span<const Vec3> eyes,
                                                              std::vector<RenderVertex>& out,
                                                              std::span<size_t> starts) const {
    const Mat4 toWorld = main.worldSpace ? Mat4(1.0f) : transform().LocalToWorldMatrix();
    const size_t first = out.size();
    const size_t perEye = particles_.size() * 6;
    out.resize(first + perEye * eyes.size());
    for (size_t e = 0; e < eyes.size(); ++e) starts[e] = first + e * perEye;
    static constexpr Vec2 kCorners[6] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (size_t i = 0; i < particles_.size(); ++i) {
        const SpriteVertex s = Sprite(particles_[i], toWorld);
        const Color c(s.color[0], s.color[1], s.color[2], s.color[3]);
        for (size_t e = 0; e < eyes.size(); ++e) {
            const Vec3 toEye = eyes[e] - s.centre;
            // An eye at the particle's centre gives no direction, so a fixed one stands in.
            // Likewise kRight is used below when the eye is straight above or below and the cross
            // product vanishes.
            const Vec3 forward =
                glm::dot(toEye, toEye) > 1e-12f ? glm::normalize(toEye) : -kForward;
            Vec3 right = glm::cross(kUp, forward);
            right = glm::dot(right, right) > 1e-12f ? glm::normalize(right) : kRight;
            const Vec3 up = glm::cross(forward, right);
            // Taken after the resize, which may move the buffer. With 10 particles, eye 1's
            // particle 3 starts 60 + 18 = 78 vertices past first.
            RenderVertex* v = out.data() + first + e * perEye + i * 6;
            for (const Vec2& corner : kCorners) {
                // Maps corners from 0..1 to -1..1, so the quad reaches s.half each way from its
                // centre.
                v->position =
                    s.centre + (right * (corner.x * 2 - 1) + up * (corner.y * 2 - 1)) * s.half;
                v->normal = forward;
                v->color = c;
                v->uv = corner;
                v->uv2 = {s.life, 0};
                ++v;
            }
        }
    }
    return Topology::Triangles;
}

// Four equal corners a particle, written in place: the buffer grows without being cleared.
void ParticleSystem::BuildSprites(std::vector<SpriteVertex>& out) const {
    const Mat4 toWorld = main.worldSpace ? Mat4(1.0f) : transform().LocalToWorldMatrix();
    const size_t first = out.size();
    out.resize(first + particles_.size() * 4);
    SpriteVertex* v = out.data() + first;
    for (const Particle& p : particles_) {
        const SpriteVertex s = Sprite(p, toWorld);
        v[0] = s;
        v[1] = s;
        v[2] = s;
        v[3] = s;
        v += 4;
    }
}

void ParticleSystem::Dump(nlohmann::json& out) const {
    Renderer::Dump(out);
    out["particleCount"] = particleCount();
    out["playing"] = playing_;
    out["emissionRate"] = emissionRate;
    // The configured size, before the sizeMultiplier that Emit applies.
    out["startSize"] = main.startSize;
}

}  // namespace engine
