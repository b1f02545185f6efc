#include "scene/MainScene.h"

#include "engine/render/PostProcessVolume.h"
#include "engine/ui/CanvasGroup.h"
#include "scene/SceneParts.h"
#include "scene/visualizers/Catalogue.h"
#include "src/localization/Localization.h"

namespace auralume {

MainController& BuildMainScene(engine::Engine& engine, engine::NativeAudioCapture& nativeCapture) {
    return BuildMainScene(engine, nativeCapture, VisualizerCatalogue());
}

MainController& BuildMainScene(engine::Engine& engine, engine::NativeAudioCapture& nativeCapture,
                               const std::vector<VisualizerTemplate>& kinds) {
    engine::Scene& scene = engine.scene();

    engine::GameObject& post = scene.CreateObject("PostProcessVolume");
    auto& volume = post.AddComponent<engine::PostProcessVolume>();

    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    auto& scaler = canvas.AddComponent<engine::ui::CanvasScaler>();
    scaler.referenceWidth = 1136.0f;
    scaler.referenceHeight = 640.0f;
    // The interface bar needs this much width; narrower screens (4:3 at the largest zoom) shrink
    // the whole interface instead of overlapping its buttons.
    scaler.minimumWidth = 900.0f;

    engine::GameObject& main = scene.CreateObject("MainController");
    auto& controller = main.AddComponent<MainController>(
        ControllerServices{engine.prefs(), engine.filePrefs(), engine.platform(), engine.random(),
                           engine.input(), nativeCapture});
    controller._PP_Volume = &volume;

    // The builders look their labels up now, before the start-up picks the language store: they
    // must read this engine's store, never one left from an earlier run in the same process.
    Localization::SetStore(&engine.filePrefs());
    Localization::SetDeviceLanguage(LanguageIndexFromCode(engine.platform().deviceLanguage));
    RegisterSpriteNames();
    SceneContext context{engine, canvas, controller, kinds};
    BuildInterfacePanel(context);
    BuildPlaybackContent(context);
    BuildSongListPanel(context);
    BuildLooks(context);
    BuildLanguagePanel(context);
    BuildIntroContent(context);
    BuildPitchDiagnostics(context);
    // Last, so a part may bind what an earlier part built; a reference nobody set is loud here
    // instead of a silent no-op later.
    controller.CheckSceneReferences();
    return controller;
}

}  // namespace auralume
