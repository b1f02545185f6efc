#pragma once

#include <vector>

namespace engine {
class Gradient;
class Random;
struct Bloom;
class GameObject;
}  // namespace engine

namespace auralume {

class Settings;

// What a visualizer may use of the controller that builds it: the band-count negotiation, the
// stored settings, the shared bloom, the colour phase, the band values, the gradient presets and
// the colour-override indicator. `MainController` implements it; visualizer code sees only this,
// so a new kind compiles against a few lines instead of the whole controller.
class VisualizerHost {
  public:
    // Sizes the analysis buffers: every later band-value array has pNumSamples values, reduced
    // from pQSampleRate raw values.
    virtual void InitializeAudioData(int pNumSamples, int pQSampleRate) = 0;
    virtual Settings& settings() = 0;
    // The bloom of the post-processing volume, which the glow sliders drive; null when the scene
    // has no volume or the volume no bloom. It outlives the visualizer.
    virtual engine::Bloom* PostProcessBloom() = 0;
    // The class-wide colour phase in [0, 1]; it advances once per frame before SetData.
    virtual float ColorPhase() const = 0;
    // The band values of the current frame (the array SetData receives).
    virtual const std::vector<float>& BandValues() const = 0;
    // Gradient preset pId, or null when there is none by that id (kinds with fixed colours).
    virtual const engine::Gradient* GradientPreset(int pId) const = 0;
    // The indicator that a kind uses its own colours instead of the picked gradient; every build
    // hides it, a kind that overrides the colours shows it in Initialize. Null when absent.
    virtual engine::GameObject* ColorOverrideIndicator() = 0;
    // The seeded random source of the app (--seed makes runs repeatable).
    virtual engine::Random& random() = 0;

  protected:
    ~VisualizerHost() = default;
};

}  // namespace auralume
