#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

// A built-in icon: its sprite name and its shape as a signed distance over the unit square
// (y up, negative inside).
struct IconShape {
    std::string name;
    std::function<float(Vec2)> distance;
};

// play, pause, stop, next, previous, repeat, repeat-one, shuffle, microphone on and off, list,
// settings, colours, info, full screen, zoom plus and minus, 3D, refresh, undo, browse and a few
// more, each as "icon_<name>".
const std::vector<IconShape>& BuiltInIcons();

}  // namespace engine::ui
