#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "src/core/MainController.h"
#include "src/looks/PresetList.h"
#include "src/visualizers/Visualizer.h"

namespace auralume {

void MainController::BuildVisualizer(int pId) {
    if (_ColorOverride_Retro) _ColorOverride_Retro->SetActive(false);
    if (_AllVisualizers.empty()) {
        engine::Log::Error("no visualizer templates in the scene");
        return;
    }
    if (pId >= static_cast<int>(_AllVisualizers.size()))
        pId = static_cast<int>(_AllVisualizers.size()) - 1;
    if (pId < 0) pId = 0;
    // Every caller has just made pId the current visualizer; the replaced id must follow, or the
    // selection and the combined theme id would point past the catalogue.
    _CurrentVisualizerId = pId;
    settings().SetVisualizerId(pId);
    if (_Visualizer) {
        // Destruction waits for the end of the frame; hidden now, the old one is not drawn with
        // the new one in between.
        _Visualizer->gameObject().SetActive(false);
        scene().Destroy(_Visualizer->gameObject());
        _Visualizer = nullptr;
    }
    const VisualizerTemplate& kind = _AllVisualizers[static_cast<size_t>(pId)];
    ShowPresetsOf(kind, _ScrollView_Presets);
    engine::GameObject& root = scene().Instantiate(kind.build);
    _Visualizer = root.GetComponent<Visualizer>();
    if (!_Visualizer) {
        engine::Log::Error("visualizer template " + std::to_string(pId) +
                           " has no visualizer component");
        return;
    }
    _Visualizer->ToggleCustomizationCanvas(_Panel_UI && _Panel_UI->activeSelf());
    _Visualizer->Initialize(this);

    int gradientId = settings().GradientId();
    // A stored id that no longer names a preset (an older install, a hand edit) reads as 0.
    if (gradientId < 0 || gradientId >= static_cast<int>(_GradientPresets.size())) gradientId = 0;
    if (!_GradientPresets.empty()) {
        _Visualizer->_LineRendererGradient = &_GradientPresets[static_cast<size_t>(gradientId)];
        ShowGradientOnColorButton(gradientId);
    }
    UpdateUIZoomValue();
    UpdateVRState(false);
}

}  // namespace auralume
