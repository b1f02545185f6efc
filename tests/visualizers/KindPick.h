#pragma once

#include <string>

#include "src/core/MainController.h"

namespace auralume::testing {

// The visualizer id of the catalogue kind of that name, −1 when there is none.
inline int KindId(const MainController& c, const std::string& name) {
    for (size_t v = 0; v < c._AllVisualizers.size(); ++v)
        if (c._AllVisualizers[v].name == name) return static_cast<int>(v);
    return -1;
}

// The combined theme id of preset p of that kind, −1 when the kind is missing.
inline int ThemeId(const MainController& c, const std::string& name, int p) {
    const int kind = KindId(c, name);
    if (kind < 0) return -1;
    int id = 0;
    for (int v = 0; v < kind; ++v)
        id += static_cast<int>(c._AllVisualizers[static_cast<size_t>(v)].PresetThumbnails.size());
    return id + p;
}

// Picks preset p of that kind as the theme list would and returns the live visualizer as T
// (null when the kind is missing or is not a T).
template <typename T>
T* PickKind(MainController& c, const std::string& name, int p) {
    const int kind = KindId(c, name);
    if (kind < 0) return nullptr;
    c.BtnClicked_ThemeCombined(kind, p, ThemeId(c, name, p), true);
    return dynamic_cast<T*>(c._Visualizer);
}

}  // namespace auralume::testing
