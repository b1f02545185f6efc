/*
 * Makes a template whose lines share one width curve and are alpha blended in their object's local
 * space.
 */
#include "scene/visualizers/GlowLine.h"

#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"

namespace auralume {

engine::Template GlowLineTemplate(engine::Curve width) {
    // The curve is copied into the lambda, which outlives this call.
    return [width](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& o = scene.CreateObject("Line", parent);
        auto& line = o.AddComponent<engine::LineRenderer>();
        line.useWorldSpace = false;
        line.widthCurve = width;
        line.material.blendMode = engine::BlendMode::Alpha;
        return o;
    };
}

}  // namespace auralume
