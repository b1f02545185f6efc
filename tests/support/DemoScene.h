#pragma once

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace auralume::testing {

struct DemoSceneOptions {
    int linePoints = 2000;
    int maxParticles = 500;
    bool bloom = true;
};

// One of every renderer kind in a fixed picture for render tests and benchmarks: a camera at
// (240, 8, 315) turned to look along -z, a row of bars, a fresnel sphere, a star, a long
// glowing wave line, a particle fountain and an object that circles with a trail. Returns the
// root; its "Mover" child moves with scene time.
engine::GameObject& BuildDemoScene(engine::Scene& scene, const DemoSceneOptions& options = {});

}  // namespace auralume::testing
