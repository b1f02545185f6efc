#pragma once

#include <string>
#include <vector>

#include "engine/core/Template.h"

namespace auralume {

// What the catalogue knows of a visualizer without building it: one thumbnail per preset
// (their count is the number of themes it contributes) and the builder of a fresh copy.
struct VisualizerTemplate {
    std::string name;
    std::string ThemeThumbnail;
    std::vector<std::string> PresetThumbnails;
    engine::Template build;
};

}  // namespace auralume
