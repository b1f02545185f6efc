#pragma once

#include "engine/platform/Engine.h"
#include "engine/platform/NativeAudioCapture.h"
#include "src/core/MainController.h"

namespace auralume {

// Builds the one scene: the controller with its references, the interface placeholders and the
// visualizer templates. Returns the controller.
MainController& BuildMainScene(engine::Engine& engine, engine::NativeAudioCapture& nativeCapture);
// The same with another list of visualizer kinds than the app's catalogue (tests add kinds).
MainController& BuildMainScene(engine::Engine& engine, engine::NativeAudioCapture& nativeCapture,
                               const std::vector<VisualizerTemplate>& kinds);

}  // namespace auralume
