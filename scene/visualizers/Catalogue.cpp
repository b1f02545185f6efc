#include "scene/visualizers/Catalogue.h"

#include "scene/visualizers/BarsTemplate.h"
#include "scene/visualizers/FlyingParticlesTemplate.h"
#include "scene/visualizers/LineGridTemplates.h"
#include "scene/visualizers/LineMeshTemplate.h"
#include "scene/visualizers/LineTemplate.h"
#include "scene/visualizers/LineWaveTemplate.h"
#include "scene/visualizers/MushroomTemplate.h"
#include "scene/visualizers/ParticlesTemplate.h"
#include "scene/visualizers/ShockWaveTemplate.h"
#include "scene/visualizers/StarsTemplate.h"

namespace auralume {

std::vector<VisualizerTemplate> VisualizerCatalogue() {
    // One line per kind. The order fixes the visualizer ids and so the combined theme ids, which
    // stored settings and the intro name: Bars, LineGrid, LineGridAdvanced1, LineWave, LineMesh,
    // ShockWave, FlyingParticles01, Particles, Particles_New, Stars, Mushroom, Line. A new kind
    // goes in its place in that order; kinds never move once shipped.
    // clang-format off
    return {
        BarsVisualizerTemplate(),
        LineGridVisualizerTemplate(),
        LineGridAdvanced1VisualizerTemplate(),
        LineWaveVisualizerTemplate(),
        LineMeshVisualizerTemplate(),
        ShockWaveVisualizerTemplate(),
        FlyingParticlesVisualizerTemplate(),
        ParticlesVisualizerTemplate(),
        ParticlesNewVisualizerTemplate(),
        StarsVisualizerTemplate(),
        MushroomVisualizerTemplate(),
        LineVisualizerTemplate(),
    };
    // clang-format on
}

}  // namespace auralume
