#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "src/visualizers/SliderSetVisualizer.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace auralume {

class AudioReactor;

// A fixed scene of audio-reactive objects that glow with the music, seen by a camera orbiting a
// centre on a three-axis Lissajous path. The scene keeps its own colours.
class Visualizer_Mushroom : public SliderSetVisualizer {
  public:
    float _SmoothingUp = 15.0f;
    float _SmoothingDown = 15.0f;
    std::vector<AudioReactor*> _Reactors;
    std::vector<float> _Data;
    engine::Camera* _Camera = nullptr;
    engine::Vec3 _CamOrbitDim{0.0f};
    engine::Vec3 _CamOrbitCos{1.0f};
    float _CamOrbitSpeed = 0.0f;
    float _CamYLook = 0.0f;
    engine::Transform* _CamCenter = nullptr;
    float _CameraTimer = 0.0f;

    void Initialize(VisualizerHost* pMainController) override;
    void SetData(const std::vector<float>& pData) override;
    void UpdatePresetFromData() override;
    void Update() override;

    void LoadPresets();
    void OnSliderScaleChanged(float v) override;
    void OnSliderMagicChanged(float v) override { OnSliderMagicChangedWTAF(v); }
    void OnSliderMagicChangedWTAF(float v);

    const char* TypeName() const override { return "Visualizer_Mushroom"; }
    void Dump(nlohmann::json& out) const override;

  protected:
    float GlowDefault() const override { return 0.5f; }
    float MagicDefault() const override { return 0.6f; }
    engine::Color BloomTint() const override {
        return engine::Color(175.0f / 255.0f, 35.0f / 255.0f, 1.0f, 1.0f);
    }
    float BloomThreshold() const override { return 0.5f; }

  private:
    void PlaceCamera();
    std::vector<float> resized_;
};

}  // namespace auralume
