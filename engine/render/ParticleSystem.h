#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Gradient.h"
#include "engine/core/Random.h"
#include "engine/render/Curve.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleShape { Point, Sphere, Cone };

// CPU-simulated camera-facing sprites, additive by default. The pool never grows past
// main.maxParticles: emission waits for a free slot.
class ParticleSystem : public Renderer {
  public:
    struct MainModule {
        float startLifetime = 5.0f;
        // Each particle's start speed is uniform between the two (equal: a constant).
        float startSpeedMin = 5.0f;
        float startSpeedMax = 5.0f;
        float startSize = 1.0f;
        float sizeMultiplier = 1.0f;
        Color startColor = Color::White();
        int maxParticles = 1000;
        bool playOnAwake = true;
        // false: particles move with the object.
        bool worldSpace = true;
    };
    struct ShapeModule {
        ParticleShape shape = ParticleShape::Cone;
        float radius = 1.0f;
        float angle = 25.0f;  // cone half angle, degrees, around the object's +z
    };
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };

    ParticleSystem();

    MainModule main;
    ShapeModule shape;
    float emissionRate = 10.0f;  // per second
    Vec3 velocityOverLifetime{0.0f};
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;  // multiplies the start colour
    Curve sizeOverLifetime;

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    void Emit(int count);
    void Simulate(float deltaTime);
    void Seed(uint64_t seed) { random_.Seed(seed); }

    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Start() override;
    void Update() override;
    bool buildsFacingGeometry() const override { return !particles_.empty(); }
    Topology BuildFacingGeometry(const Vec3& eye, std::vector<RenderVertex>& out) const override;
    Topology BuildFacingGeometryForEyes(std::span<const Vec3> eyes, std::vector<RenderVertex>& out,
                                        std::span<size_t> starts) const override;
    // Drawn frames turn the quads towards each camera in the vertex stage; the builds above give
    // the same quads on the CPU.
    bool facesOnGpu() const override { return !particles_.empty(); }
    void BuildSprites(std::vector<SpriteVertex>& out) const override;
    size_t spriteCapacity() const override {
        return std::max(particles_.size(), static_cast<size_t>(std::max(main.maxParticles, 0)));
    }

    const char* TypeName() const override { return "ParticleSystem"; }
    void Dump(nlohmann::json& out) const override;

  private:
    Vec3 SampleDirection(Vec3& offset);
    // A particle as it is drawn this frame: where, how large and in which colour.
    SpriteVertex Sprite(const Particle& p, const Mat4& toWorld) const;

    std::vector<Particle> particles_;
    Random random_;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
};

}  // namespace engine
