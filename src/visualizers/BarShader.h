#pragma once

namespace auralume {

// The bar shader: a bar lit up to its fill level "_Slider" along uv.y, brighter towards the top;
// a positive "_FillKnee" bends the fill so low levels read taller and high ones ease into the top.
inline constexpr const char* kBarShader = "Auralume/Bar";

// Makes the shader known to the renderer; every user calls it (repeating is harmless).
void RegisterBarShader();

}  // namespace auralume
