/*
 * Gives the picture names used by the controller and the panels a meaning, by registering each as
 * an alias of a built-in sprite in the shared library. Several names may lead to the same picture,
 * as "icon_remove" and "remove" do.
 */
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "scene/SceneParts.h"

namespace auralume {

void RegisterSpriteNames() {
    // The names the controller's fields and the panels give their pictures, on the toolkit's
    // built-in shapes and icons.
    const std::pair<const char*, const char*> names[] = {
        {"song_entry", "ui_rounded"},
        {"icon_remove", "icon_close"},
        {"remove", "icon_close"},
        {"play", "icon_play"},
        {"pause", "icon_pause"},
        {"stop", "icon_stop"},
        {"next", "icon_next"},
        {"previous", "icon_previous"},
        {"repeat", "icon_repeat"},
        {"repeat_one", "icon_repeat_one"},
        {"repeat_random", "icon_shuffle"},
        {"microphone_on", "icon_mic"},
        {"microphone_off", "icon_mic_off"},
        {"frame", "ui_rounded_outline"},
        {"theme_overlay", "ui_rounded_outline"},
        {"slide_on", "ui_toggle_on"},
        {"slide_off", "ui_toggle_off"},
        {"button_normal", "ui_tab"},
        {"button_highlight", "ui_tab_selected"},
    };
    engine::ui::SpriteLibrary& library = engine::ui::SpriteLibrary::Get();
    // A pair that the library refuses is logged and the loop goes on, so one wrong built-in name
    // does not cost the other pictures their aliases.
    for (const auto& [name, builtIn] : names)
        if (!library.Alias(name, builtIn))
            engine::Log::Error(std::string("scene: no built-in picture ") + builtIn + " for " +
                               name);
}

}  // namespace auralume
