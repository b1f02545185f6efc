#pragma once

namespace engine::ui {
class ScrollView;
}

namespace auralume {

struct VisualizerTemplate;

// The preset list offers the presets of the live visualizer: its buttons ("Preset0", "Preset1",
// …, as many as the kind with the most presets) show that kind's thumbnails, and the buttons
// past its preset count are hidden. Run on every build of a visualizer.
void ShowPresetsOf(const VisualizerTemplate& kind, engine::ui::ScrollView* presetList);

}  // namespace auralume
