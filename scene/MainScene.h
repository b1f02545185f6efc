#pragma once

#include "engine/platform/Engine.h"
#include "engine/platform/NativeAudioCapture.h"
#include "src/core/MainController.h"

namespace auralume {

// Builds the one scene: the controller with its references, the interface placeholders and the
// visualizer templates. Returns the controller.
MainController& BuildMainScene(engine::Engine& engine, engine::NativeAudioCapture& nativeCapture);

}  // namespace auralume
