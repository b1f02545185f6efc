#pragma once

#include <string>
#include <vector>

#include "engine/core/Template.h"

namespace auralume {

// What the catalogue knows of a visualizer kind without building it: one thumbnail per preset
// (their count is the number of themes it contributes) and the builder of a fresh copy.
struct VisualizerTemplate {
    std::string name;
    std::string ThemeThumbnail;
    std::vector<std::string> PresetThumbnails;
    engine::Template build;
};

// The number of themes in a list of kinds: every preset of every kind.
inline int ThemeCount(const std::vector<VisualizerTemplate>& kinds) {
    int count = 0;
    for (const VisualizerTemplate& kind : kinds)
        count += static_cast<int>(kind.PresetThumbnails.size());
    return count;
}

}  // namespace auralume
