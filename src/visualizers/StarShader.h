#pragma once

namespace auralume {

// The star shader: a hot core around "_Center".xyz (object space) that brightens and reaches
// further along the spikes as the fill "_Slider" grows, over facets shaded by how far they turn
// from the eye and lit in "_RimColor"; pixels fainter than "_Center".w are cut, so a quiet star
// thins to its glinting edges. Drawn additively, it is meant for black space.
inline constexpr const char* kStarShader = "Auralume/Star";

// Makes the shader known to the renderer; every user calls it (repeating is harmless).
void RegisterStarShader();

}  // namespace auralume
