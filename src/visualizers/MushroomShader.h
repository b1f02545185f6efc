#pragma once

namespace auralume {

// The mushroom glow: an unlit body in the main colour (times the vertex colour) with a fresnel
// glow in "_GlowColor" (masked by the vertex alpha). The reactor's "_Fresnel" power sets how far
// the glow spreads in from the rim (2: a thin rim, 0.1: the whole surface); "_Slider", set by the
// width slider, dims it (1.7) or brightens it (0.3).
inline constexpr const char* kMushroomShader = "Auralume/MushroomGlow";

// Makes the shader known to the renderer; every user calls it (repeating is harmless).
void RegisterMushroomShader();

}  // namespace auralume
