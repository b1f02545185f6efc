#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "src/core/MainController.h"
#include "src/visualizers/Visualizer.h"

namespace auralume {

void MainController::BuildVisualizer(int pId) {
    if (_AllVisualizers.empty()) {
        engine::Log::Error("no visualizer templates in the scene");
        return;
    }
    if (pId >= static_cast<int>(_AllVisualizers.size()))
        pId = static_cast<int>(_AllVisualizers.size()) - 1;
    if (pId < 0) pId = 0;
    settings().SetVisualizerId(pId);
    if (_Visualizer) {
        scene().Destroy(_Visualizer->gameObject());
        _Visualizer = nullptr;
    }
    engine::GameObject& root = scene().Instantiate(_AllVisualizers[static_cast<size_t>(pId)].build);
    _Visualizer = root.GetComponent<Visualizer>();
    if (!_Visualizer) {
        engine::Log::Error("visualizer template " + std::to_string(pId) +
                           " has no visualizer component");
        return;
    }
    _Visualizer->ToggleCustomizationCanvas(_Panel_UI && _Panel_UI->activeSelf());
    _Visualizer->Initialize(this);
    UpdateUIZoomValue();
    _Visualizer->ToggleVR(settings().Mode3D() == 1);
}

}  // namespace auralume
