#pragma once

namespace auralume {

// The mushroom glow over a whole field of mushrooms in one mesh: an unlit body in the vertex
// colour (times "_Color") with a fresnel glow (masked by the vertex alpha) in the vertex's own
// glow colour, uv.xy and uv2.x being its red, green and blue. uv2.y numbers the vertex's reactor:
// reactor k's "_Fresnel[k]" power sets how far the glow spreads in from the rim (2: a thin rim,
// 0.1: the whole surface). "_Slider", set by the width slider, dims it (1.7) or brightens it (0.3).
inline constexpr const char* kMushroomShader = "Auralume/MushroomGlow";
inline constexpr int kMushroomReactors = 32;

// Makes the shader known to the renderer; every user calls it (repeating is harmless).
void RegisterMushroomShader();

}  // namespace auralume
