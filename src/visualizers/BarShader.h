#pragma once

namespace auralume {

// The bar shader: a bar lit up to its fill level "_Slider" along uv.y, brighter towards the top;
// a positive "_FillKnee" bends the fill so low levels read taller and high ones ease into the top.
// "_CutAtFill" 1 draws only the filled part of a box made by MakeBarMesh (the same picture, less
// to draw). Where uv2.y is negative (a reflection) the bar fades to black up its uv.y.
inline constexpr const char* kBarShader = "Auralume/Bar";

// Makes the shader known to the renderer; every user calls it (repeating is harmless).
void RegisterBarShader();

}  // namespace auralume
