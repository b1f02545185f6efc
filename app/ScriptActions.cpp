#include "app/ScriptActions.h"

#include "app/DesktopFrontend.h"
#include "app/SceneDumpFile.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "engine/platform/ScriptPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "src/core/MainController.h"

namespace auralume {

void InstallScriptActions(engine::ScriptPlayer& script, engine::Engine& engine,
                          MainController* controller, DesktopFrontend* desktop) {
    using Action = engine::ScriptPlayer::Action;
    script.SetHandler("quit", [&engine](const Action&) { engine.RequestQuit(); });
    script.SetHandler("dump", [&engine, controller](const Action& a) {
        WriteDumpFile(a.args[0], engine.scene(), controller);
    });
    for (const Action& a : script.actions())
        if (a.name == "screenshot" && desktop) desktop->KeepFrames();
    script.SetHandler("screenshot", [desktop](const Action& a) {
        if (desktop)
            desktop->SaveScreenshot(a.args[0]);
        else
            engine::Log::Warning("script: screenshot needs a window");
    });
    script.SetHandler("click", [&engine](const Action& a) {
        engine::GameObject* o = engine.scene().Find(a.args[0]);
        engine::ui::Button* button = o ? o->GetComponent<engine::ui::Button>() : nullptr;
        if (!button) {
            engine::Log::Warning("script: no button at " + a.args[0]);
            return;
        }
        if (!button->Click())
            engine::Log::Warning("script: button " + a.args[0] + " is not clickable");
    });
    // A script that answers picks owns the picker: no desktop dialog pops up over the run.
    for (const Action& a : script.actions())
        if (a.name == "pick") engine.platform().picker.SetDialogAllowed(false);
    script.SetHandler("pick", [&engine, controller](const Action& a) {
        engine::FilePicker& picker = engine.platform().picker;
        // A script may answer without having pressed the browse button: open the pick first,
        // as that button would. Pending means the controller still waits for an answer; the
        // picker keeps its listeners after a pick, so they say nothing about that.
        if (controller && !controller->IsSequenceRunning("WaitForPickedAudio"))
            controller->BtnClicked_MP3List_Explore();
        if (!controller || !controller->IsSequenceRunning("WaitForPickedAudio")) {
            engine::Log::Warning("script: no pick is open for " + a.args[0]);
            return;
        }
        picker.Answer(a.args[0]);
    });
    script.SetHandler("slide", [&engine](const Action& a) {
        engine::GameObject* o = engine.scene().Find(a.args[0]);
        engine::ui::Slider* slider = o ? o->GetComponent<engine::ui::Slider>() : nullptr;
        if (!slider) {
            engine::Log::Warning("script: no slider at " + a.args[0]);
            return;
        }
        if (!slider->SetValueAsUser(a.numbers[0]))
            engine::Log::Warning("script: slider " + a.args[0] + " is not usable");
    });
}

}  // namespace auralume
