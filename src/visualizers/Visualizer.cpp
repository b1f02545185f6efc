/*
 * Manages what visualizers share: the current preset, the shown camera, and the field of view
 * under zoom and split screen. The settings hold the preset id and CurrentPreset reads it afresh,
 * so SetPresetID stores the pick before UpdatePresetFromData applies it. Initialize has to come
 * first, since it sets the host and records the original fields of view that zoom and split screen
 * start from.
 */
#include "src/visualizers/Visualizer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "src/analysis/ResizeArray.h"
#include "src/core/Settings.h"
#include "src/toolkit/EaseType.h"

namespace auralume {

void Visualizer::Initialize(VisualizerHost* pMainController) {
    _MainController = pMainController;
    // Recorded index for index with Cameras. Scaling from these originals keeps repeated zoom
    // changes from compounding.
    for (engine::Camera* camera : Cameras) _CameraFOVData.push_back(camera->fieldOfView);
}

int Visualizer::GetPresetId() const {
    return _MainController ? _MainController->settings().PresetId(PREFERENCES_PRESET) : 0;
}

// The fallback changes only _PresetId, not the stored id: with two presets and a stored 5, preset
// 0 is used while GetPresetId still returns 5. The returned reference points into Presets, so
// adding presets can invalidate it.
const Preset& Visualizer::CurrentPreset() {
    _PresetId = GetPresetId();
    if (_PresetId < 0 || _PresetId >= static_cast<int>(Presets.size())) _PresetId = 0;
    if (Presets.empty()) throw std::logic_error(std::string(TypeName()) + " has no presets");
    return Presets[static_cast<size_t>(_PresetId)];
}

void Visualizer::SetPresetID(int pId) {
    if (_MainController) _MainController->settings().SetPresetId(PREFERENCES_PRESET, pId);
    UpdatePresetFromData();
}

// Needs the host. A missing or wrongly typed key throws from Preset::Get, and whatever was applied
// before it stays applied.
const Preset& Visualizer::ApplyFollowKeys(float& smoothingUp, float& smoothingDown) {
    const Preset& preset = CurrentPreset();
    _MainController->InitializeAudioData(preset.Get<int>("numSamples"),
                                         preset.Get<int>("qSamples"));
    _Sensitivity = preset.Get<float>("sensitivity");
    smoothingUp = preset.Get<float>("smoothingUp");
    smoothingDown = preset.Get<float>("smoothingDown");
    _CameraId = preset.Get<int>("cameraId");
    ShowCamera(_CameraId);
    return preset;
}

void Visualizer::ShowCamera(int cameraId) {
    for (size_t i = 0; i < Cameras.size(); ++i)
        Cameras[i]->gameObject().SetActive(static_cast<int>(i) == cameraId);
}

const engine::Gradient& Visualizer::LineGradient() const {
    // Static, so the returned reference stays valid after the call.
    static const engine::Gradient white;
    return _LineRendererGradient ? *_LineRendererGradient : white;
}

// Showing runs as a sequence over several frames; hiding takes effect at once.
void Visualizer::ToggleCustomizationCanvas(bool pEnabled) {
    if (pEnabled) {
        StartSequence(AnimateCanvasGroup(engine::Vec3(1e-4f), engine::Vec3(1.0f), 1.0f));
        return;
    }
    if (_C_CanvasPanel) _C_CanvasPanel->gameObject().SetActive(false);
    if (_C_MagicPanel) _C_MagicPanel->gameObject().SetActive(false);
}

engine::Sequence Visualizer::AnimateCanvasGroup(engine::Vec3 pStartScale, engine::Vec3 pEndScale,
                                                float pTimeScale) {
    if (_C_CanvasPanel) _C_CanvasPanel->gameObject().SetActive(true);
    if (_C_MagicPanel) _C_MagicPanel->gameObject().SetActive(true);
    float p = 0.0f;
    while (true) {
        // With pTimeScale 1 the animation lasts a third of a second.
        p = std::min(p + scene().time().deltaTime * 3.0f * pTimeScale, 1.0f);
        // easeOutBack overshoots 1 before settling; the clamp cuts that off, so the scale never
        // passes pEndScale.
        const float e = engine::Clamp01(EaseType::easeOutBack(p));
        const engine::Vec3 scale = pStartScale + (pEndScale - pStartScale) * e;
        for (engine::ui::CanvasGroup* group : {_C_CanvasPanel, _C_MagicPanel}) {
            if (!group) continue;
            group->alpha = p;
            group->transform().localScale = scale;
        }
        // Yielding before the end check lets the final state, p at 1, show for a frame before the
        // sequence ends.
        co_await engine::NextFrame{};
        if (p >= 1.0f) co_return;
    }
}

void Visualizer::UpdateCameraFOV() {
    for (size_t i = 0; i < Cameras.size() && i < _CameraFOVData.size(); ++i) {
        // A larger multiplier zooms in: an original 60 degrees at 1.5 becomes 40, or 64 in split
        // screen. The multiplier must not be zero.
        float fov = _CameraFOVData[i] / _CameraFOVMultiplier;
        if (_VREnabled) fov *= 1.6f;
        Cameras[i]->fieldOfView = fov;
        if (i < SecondaryCameras.size()) SecondaryCameras[i]->fieldOfView = fov;
    }
}

void Visualizer::ToggleVR(bool pEnabled) {
    _VREnabled = pEnabled;
    for (size_t i = 0; i < Cameras.size() && i < _CameraFOVData.size(); ++i) {
        if (pEnabled) {
            const float fov = _CameraFOVData[i] * 1.6f / _CameraFOVMultiplier;
            Cameras[i]->fieldOfView = fov;
            // The main camera takes the left half of the screen and its partner the right. A
            // camera without a partner still shrinks to the left half.
            Cameras[i]->viewport = {0.0f, 0.0f, 0.5f, 1.0f};
            if (i < SecondaryCameras.size()) {
                SecondaryCameras[i]->SetEnabled(true);
                SecondaryCameras[i]->fieldOfView = fov;
                SecondaryCameras[i]->viewport = {0.5f, 0.0f, 0.5f, 1.0f};
            }
        } else {
            Cameras[i]->fieldOfView = _CameraFOVData[i] / _CameraFOVMultiplier;
            Cameras[i]->viewport = {0.0f, 0.0f, 1.0f, 1.0f};
        }
    }
    // Leaving the mode disables every secondary camera, paired with an active camera or not.
    if (!pEnabled)
        for (engine::Camera* secondary : SecondaryCameras) secondary->SetEnabled(false);
}

std::vector<float> Visualizer::ResizeArray(const std::vector<float>& input, int newLength) {
    // The qualified name reaches the free function; unqualified, this would call itself.
    return ::auralume::ResizeArray(input, newLength);
}

void Visualizer::Dump(nlohmann::json& out) const {
    out["PREFERENCES_PRESET"] = PREFERENCES_PRESET;
    out["_NumSamples"] = _NumSamples;
    out["_PresetId"] = _PresetId;
    out["_CameraId"] = _CameraId;
    out["_Sensitivity"] = _Sensitivity;
    out["presetCount"] = Presets.size();
    out["_CameraFOVData"] = _CameraFOVData;
    out["_CameraFOVMultiplier"] = _CameraFOVMultiplier;
    out["_VREnabled"] = _VREnabled;
}

}  // namespace auralume
