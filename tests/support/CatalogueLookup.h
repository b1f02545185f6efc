#pragma once

#include <string>

#include "scene/visualizers/Catalogue.h"

namespace auralume::testing {

// Where a kind sits in the catalogue: its visualizer id and the combined id of its first theme;
// both -1 when no kind has that name.
struct KindPlace {
    int visualizerId = -1;
    int firstTheme = -1;
};

inline KindPlace FindKind(const std::string& name) {
    int theme = 0;
    const auto kinds = VisualizerCatalogue();
    for (size_t id = 0; id < kinds.size(); ++id) {
        if (kinds[id].name == name) return {static_cast<int>(id), theme};
        theme += static_cast<int>(kinds[id].PresetThumbnails.size());
    }
    return {};
}

}  // namespace auralume::testing
