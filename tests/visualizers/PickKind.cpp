/*
 * Walks the catalogue in order, adding up the thumbnail counts of the kinds it passes, so a
 * preset's index within its kind becomes an index into the combined list.
 */
#include "tests/visualizers/PickKind.h"

namespace auralume::testing {

Visualizer* PickKind(MainController& c, const std::string& kind, int preset) {
    int combined = 0;
    for (size_t v = 0; v < c._AllVisualizers.size(); ++v) {
        if (c._AllVisualizers[v].name == kind) {
            c.BtnClicked_ThemeCombined(static_cast<int>(v), preset, combined + preset, false);
            return c._Visualizer;
        }
        combined += static_cast<int>(c._AllVisualizers[v].PresetThumbnails.size());
    }
    return nullptr;
}

}  // namespace auralume::testing
