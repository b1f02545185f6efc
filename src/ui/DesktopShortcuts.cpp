/*
 * Keeps one table of shortcut texts, formats it as aligned plain text for the command line, and
 * separately polls the keyboard to act on the keys. The handler does not read the table, so a key
 * changed in one must be changed in the other by hand.
 */
#include "src/ui/DesktopShortcuts.h"

#include <algorithm>
#include <cstring>

#include "engine/input/Input.h"
#include "src/core/MainController.h"

namespace auralume {

const std::vector<DesktopShortcut>& DesktopShortcuts() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<DesktopShortcut> list = {
        {"Left / Right", "previous / next visualizer (full screen)", L_TAG::L_TAG_KEYS_LEFT_RIGHT,
         L_TAG::L_TAG_ACTION_VISUALIZER},
        {"Up / Down", "previous / next colours (full screen)", L_TAG::L_TAG_KEYS_UP_DOWN,
         L_TAG::L_TAG_ACTION_COLOURS},
        {"Mouse drag", "swipe, as with a finger (full screen)", L_TAG::L_TAG_KEYS_MOUSE_DRAG,
         L_TAG::L_TAG_ACTION_SWIPE},
        {"Hold the button", "half a second brings the interface back",
         L_TAG::L_TAG_KEYS_HOLD_BUTTON, L_TAG::L_TAG_ACTION_HOLD},
        {"Escape, right click", "hide or show the interface", L_TAG::L_TAG_KEYS_ESCAPE_RIGHT_CLICK,
         L_TAG::L_TAG_ACTION_TOGGLE_UI},
        {"F, F11", "full screen (F11 also fills the monitor)", L_TAG::END,
         L_TAG::L_TAG_ACTION_FULL_SCREEN},
        {"Space", "play / pause", L_TAG::L_TAG_KEYS_SPACE, L_TAG::L_TAG_ACTION_PLAY_PAUSE},
        {"N / P", "next / previous song", L_TAG::END, L_TAG::L_TAG_ACTION_SONGS},
        {"M", "microphone on / off", L_TAG::END, L_TAG::L_TAG_ACTION_MICROPHONE},
        {"+ / -", "larger / smaller interface", L_TAG::END, L_TAG::L_TAG_ACTION_ZOOM},
        {"R", "start / stop recording the screen", L_TAG::END, L_TAG::L_TAG_ACTION_RECORD},
    };
    return list;
}

std::string DesktopShortcutLines() {
    size_t width = 0;
    // The longest keys text sets the column. "Escape, right click" has 19 characters, so "M" is
    // followed by 19 + 3 - 1 = 21 spaces and its action lines up with the others.
    for (const DesktopShortcut& s : DesktopShortcuts())
        width = std::max(width, std::strlen(s.keys));
    std::string out;
    for (const DesktopShortcut& s : DesktopShortcuts()) {
        out += "  ";
        out += s.keys;
        out.append(width + 3 - std::strlen(s.keys), ' ');
        out += s.action;
        out += '\n';
    }
    return out;
}

void MainController::HandleDesktopShortcuts() {
    const engine::Input& input = services().input;
    using engine::Key;
    // Read once, before a key can change it. F and F11 pass it on as the wanted visibility: a
    // hidden interface gives true and comes back, a visible one gives false and hides.
    const bool fullScreen = !IsInterfaceVisible();
    if (fullScreen && !_IsShowingIntro) {
        // The arrows are the swipes: a swipe left moves on, like the Right key.
        if (input.GetKeyDown(Key::Right)) StepTheme(+1);
        if (input.GetKeyDown(Key::Left)) StepTheme(-1);
        if (input.GetKeyDown(Key::Down)) StepGradient(+1);
        if (input.GetKeyDown(Key::Up)) StepGradient(-1);
    }
    if (input.GetKeyDown(Key::F) || input.GetKeyDown(Key::F11)) ToggleUI(fullScreen, true);
    if (input.GetKeyDown(Key::Plus)) BtnClicked_Zoom_Plus();
    if (input.GetKeyDown(Key::Minus)) BtnClicked_Zoom_Minus();
    if (input.GetKeyDown(Key::M)) BtnClicked_Microphone();
    if (input.GetKeyDown(Key::R)) BtnClicked_Record();
    if (input.GetKeyDown(Key::N)) BtnClicked_Next();
    if (input.GetKeyDown(Key::P)) BtnClicked_Previous();
    if (input.GetKeyDown(Key::Space)) {
        // Any state other than PLAYING, stopped included, makes Space act as Play.
        if (_AudioSourceState == AUDIOSOURCE_STATE::PLAYING)
            BtnClicked_Pause();
        else
            BtnClicked_Play();
    }
}

}  // namespace auralume
