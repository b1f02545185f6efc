#pragma once

namespace auralume {

// The star shader: a glow from "_Center".xyz (object space) that grows with the fill "_Slider",
// edged by "_RimColor"; pixels fainter than "_Center".w are cut.
inline constexpr const char* kStarShader = "Auralume/Star";

// Makes the shader known to the renderer; every user calls it (repeating is harmless).
void RegisterStarShader();

}  // namespace auralume
