/*
 * Matches a list of ready-made preset buttons to one visualizer kind, finding the buttons by name
 * and swapping their pictures.
 */
#include "src/looks/PresetList.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "src/visualizers/VisualizerTemplate.h"

namespace auralume {

void ShowPresetsOf(const VisualizerTemplate& kind, engine::ui::ScrollView* presetList) {
    if (!presetList || !presetList->content) return;
    engine::GameObject& content = presetList->content->gameObject();
    // The search stops at the first missing name, so the numbering must have no gaps: without
    // "Preset2", "Preset3" and later buttons would keep their old picture and visibility.
    for (size_t i = 0;; ++i) {
        engine::GameObject* button = content.Find("Preset" + std::to_string(i));
        if (!button) break;
        const bool offered = i < kind.PresetThumbnails.size();
        button->SetActive(offered);
        if (!offered) continue;
        if (auto* picture = button->GetComponent<engine::ui::Image>())
            picture->sprite = kind.PresetThumbnails[i];
    }
}

}  // namespace auralume
