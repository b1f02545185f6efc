#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "src/analysis/Peak.h"

namespace engine {
class AudioSource;
namespace ui {
class Text;
}
}  // namespace engine

namespace auralume {

// A diagnostic: plays the audio source on its object and, every frame, measures the loudness
// of what it outputs and the dominant pitch of its spectrum, shown on `display` when set.
class PitchTracker : public engine::Component {
  public:
    float rmsValue = 0.0f;
    float dbValue = -160.0f;
    float pitchValue = 0.0f;
    int qSamples = 1024;
    int binSize = 1024;
    float refValue = 0.1f;
    float threshold = 0.01f;
    std::vector<Peak> peaks;
    std::vector<float> samples;
    std::vector<float> spectrum;
    int samplerate = 48000;
    engine::ui::Text* display = nullptr;

    void Start() override;
    void Update() override;
    const char* TypeName() const override { return "PitchTracker"; }

    // The analysis step on a waveform block and its spectrum already in `samples` and
    // `spectrum` (what Update reads from the source first).
    void AnalyzeSound();

  private:
    void Show();
    engine::AudioSource* source_ = nullptr;
};

}  // namespace auralume
