#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Gradient.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "src/analysis/Peak.h"
#include "src/visualizers/Preset.h"
#include "src/visualizers/VisualizerHost.h"

namespace engine {
class Camera;
namespace ui {
class CanvasGroup;
class CanvasScaler;
}  // namespace ui
}  // namespace engine

namespace auralume {

// Base of every visualizer: the contract with the controller, the preset model, cameras with
// zoom and the split-screen mode, and the customization panel's pop-in.
class Visualizer : public engine::Component {
  public:
    std::string PREFERENCES_PRESET = "KARV_AV3_PRESET_LINE1_PRESET";
    int _NumSamples = 0;
    int _PresetId = 0;
    int _CameraId = 0;
    float _Sensitivity = 1.0f;
    std::vector<Preset> Presets;
    std::vector<engine::Camera*> Cameras;
    std::vector<engine::Camera*> SecondaryCameras;
    std::vector<float> _CameraFOVData;
    // The controller, seen through what visualizers may use of it.
    VisualizerHost* _MainController = nullptr;
    // The current gradient preset itself (owned by the controller), so edits show at once; null
    // reads as plain white.
    engine::Gradient* _LineRendererGradient = nullptr;
    std::string ThemeThumbnail;
    std::vector<std::string> PresetThumbnails;
    std::vector<MagicSliderEntry> _MagicSlideData;
    float _CameraFOVMultiplier = 1.0f;
    bool _VREnabled = false;
    engine::ui::CanvasScaler* _C_CanvasScaler = nullptr;
    engine::ui::CanvasGroup* _C_CanvasPanel = nullptr;
    engine::ui::CanvasGroup* _C_MagicPanel = nullptr;

    virtual void Initialize(VisualizerHost* pMainController);
    virtual void SetData(const std::vector<float>& pData) { (void)pData; }
    virtual void SetPeaks(const std::vector<Peak>& pPeaks) { (void)pPeaks; }
    // Stores the pick under the kind's preset key and applies that preset.
    virtual void SetPresetID(int pId);
    virtual void ToggleCustomizationCanvas(bool pEnabled);
    virtual void UpdatePresetFromData() {}
    virtual void ToggleVR(bool pEnabled);

    int GetPresetId() const;
    void UpdateCameraFOV();
    engine::Sequence AnimateCanvasGroup(engine::Vec3 pStartScale, engine::Vec3 pEndScale,
                                        float pTimeScale);
    static std::vector<float> ResizeArray(const std::vector<float>& input, int newLength);

    const char* TypeName() const override { return "Visualizer"; }
    void Dump(nlohmann::json& out) const override;

  protected:
    // The preset under the stored index. A stored index outside the list (a preset removed in
    // an update, a hand-edited store) falls back to preset 0 rather than reading past the end.
    const Preset& CurrentPreset();
    // Makes camera i's object active exactly when i is the preset's camera.
    void ShowCamera(int cameraId);
    // The keys every band-following preset holds, applied alike: the controller's band buffers
    // sized for it, its sensitivity, its follow rates and its camera, shown. Returns the preset,
    // for the kind's own keys.
    const Preset& ApplyFollowKeys(float& smoothingUp, float& smoothingDown);
    // The gradient the spread colours come from: the current preset, plain white without one.
    const engine::Gradient& LineGradient() const;
};

}  // namespace auralume
