/*
 * Moves the interface size through a table of factors and eases the canvases to the chosen one.
 * The buttons change the index by one within the table and store it, then UpdateUIZoomValue
 * refreshes the label and restarts the animation.
 */
#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "src/core/MainController.h"
#include "src/toolkit/EaseType.h"
#include "src/visualizers/Visualizer.h"

namespace auralume {

namespace {
constexpr float kMainHeight = 640.0f;
constexpr float kVisualizerHeight = 500.0f;
}  // namespace

void MainController::BtnClicked_Zoom_Minus() {
    _UI_Zoom_Index = std::max(_UI_Zoom_Index - 1, 0);
    settings().SetUiZoomIndex(_UI_Zoom_Index);
    UpdateUIZoomValue();
}

void MainController::BtnClicked_Zoom_Plus() {
    _UI_Zoom_Index = std::min(_UI_Zoom_Index + 1, static_cast<int>(_ZoomData.size()) - 1);
    settings().SetUiZoomIndex(_UI_Zoom_Index);
    UpdateUIZoomValue();
}

// _ZoomData must hold at least one entry, since std::clamp needs an upper bound that isn't below
// the lower one.
void MainController::UpdateUIZoomValue() {
    // A stored index from elsewhere (a hand edit) is held to the table.
    _UI_Zoom_Index = std::clamp(_UI_Zoom_Index, 0, static_cast<int>(_ZoomData.size()) - 1);
    if (_Text_ZoomStep) _Text_ZoomStep->text = std::to_string(_UI_Zoom_Index + 1) + " / 5";
    StopSequence("SmoothZoomSequence");
    // Taken from the present height, so a click during a running zoom continues from there: a
    // height of 800 gives 800 / 640 = 1.25.
    const float start = _CanvasMainScaler ? _CanvasMainScaler->referenceHeight / kMainHeight : 1.0f;
    StartSequence("SmoothZoomSequence",
                  SmoothZoomSequence({start, _ZoomData[static_cast<size_t>(_UI_Zoom_Index)]}));
}

// pData.x is the starting factor and pData.y the target, reached in half a second. A factor of
// 1.25 sets the main canvases to 800 and the visualizer's to 625.
engine::Sequence MainController::SmoothZoomSequence(engine::Vec2 pData) {
    float p = 0.0f;
    while (true) {
        p = std::min(p + 2.0f * scene().time().deltaTime, 1.0f);
        const float f = pData.x + (pData.y - pData.x) * engine::Clamp01(EaseType::easeInOutSine(p));
        if (_CanvasMainScaler) _CanvasMainScaler->referenceHeight = f * kMainHeight;
        if (_CanvasMP3Scaler) _CanvasMP3Scaler->referenceHeight = f * kMainHeight;
        if (_Visualizer && _Visualizer->_C_CanvasScaler)
            _Visualizer->_C_CanvasScaler->referenceHeight = f * kVisualizerHeight;
        if (p >= 1.0f) co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace auralume
