#pragma once

#include "engine/core/Template.h"
#include "engine/render/Curve.h"

namespace auralume {

// A line drawn in its own object's space with the glow material: white, so the colour a
// visualizer gives its gradient is the colour seen. It is blended over what lies behind, not
// added: where packed lines overlap or a line folds over itself the colour stays the gradient's
// instead of summing to a white patch that the glow then blows up. `width` runs from the first
// point to the last and is scaled by the line's width multiplier.
engine::Template GlowLineTemplate(engine::Curve width = engine::Curve::Constant(1.0f));

}  // namespace auralume
