#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace auralume {

class SliderSetVisualizer;

struct SliderRanges {
    float scaleMin = 0.25f, scaleMax = 2.5f;
    float zoomMin = 0.5f, zoomMax = 2.5f;
    // The glow handler sets bloom to 40 × v, which the bloom spreads over its levels; past about
    // 0.35 the picture washes out.
    float glowMin = 0.0f, glowMax = 0.35f;
    float magicMin = 0.0f, magicMax = 1.0f;
};

// The visualizer's own canvas (reference height 500) with the customization panel holding the
// width, zoom and glow sliders with their labels, and the magic panel with the magic slider.
void BuildCustomizationCanvas(engine::Scene& scene, engine::GameObject& root,
                              SliderSetVisualizer& visualizer, const SliderRanges& ranges);

}  // namespace auralume
