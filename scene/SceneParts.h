#pragma once

#include "engine/core/GameObject.h"
#include "engine/platform/Engine.h"
#include "src/core/MainController.h"
#include "src/visualizers/VisualizerTemplate.h"

namespace auralume {

// Each subsystem's share of the one scene. They run in this order after the controller exists,
// so later parts can bind to objects that earlier parts built.
struct SceneContext {
    engine::Engine& engine;
    engine::GameObject& canvas;  // the main canvas, reference height 640
    MainController& controller;
    const std::vector<VisualizerTemplate>& kinds;  // the visualizer catalogue, in id order
};

void RegisterSpriteNames();  // scene/ui: the app's names for the toolkit's built-in pictures
void BuildInterfacePanel(SceneContext& context);   // scene/ui: _Panel_UI and its sub-panels
void BuildPlaybackContent(SceneContext& context);  // scene/audio: sample songs, intro clips
void BuildSongListPanel(SceneContext& context);    // scene/library: the song list panel
void BuildLooks(SceneContext& context);
void BuildLanguagePanel(SceneContext& context);     // scene/ui: in the info panel
void BuildPitchDiagnostics(SceneContext& context);  // scene/ui: the pitch readout, on request
void BuildIntroContent(
    SceneContext& context);  // scene/ui: title, first-launch panel, tour  // scene/looks:
                             // visualizer templates, gradient presets

}  // namespace auralume
