#include <cstdlib>
#include <string_view>

#include "engine/ui/Text.h"
#include "scene/SceneParts.h"
#include "scene/ui/UiKit.h"
#include "src/analysis/PitchTracker.h"

namespace auralume {

// A diagnostic readout: with AURALUME_PITCH_TRACKER=1 the loudness and the dominant pitch of
// the app's sound stand at the top centre, clear of the side panels.
void BuildPitchDiagnostics(SceneContext& context) {
    const char* env = std::getenv("AURALUME_PITCH_TRACKER");
    if (!env || std::string_view(env) != "1") return;
    engine::ui::Text& readout = uikit::Label(context.canvas, "PitchReadout", "", 16.0f,
                                             uikit::kText, engine::ui::TextAlignment::Left);
    readout.shadow = true;
    uikit::Place(readout.gameObject(), {0.5f, 1.0f}, {0.0f, -12.0f}, {280.0f, 44.0f});
    // On the controller's object: its start-up adds the one audio source that plays everything.
    auto& tracker = context.controller.gameObject().AddComponent<PitchTracker>();
    tracker.display = &readout;
}

}  // namespace auralume
