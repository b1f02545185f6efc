#pragma once

namespace auralume {

// The bar shader: a bar lit up to its fill level "_Slider" along uv.y, brighter towards the top;
// a positive "_FillKnee" bends the fill so low levels read taller and high ones ease into the top.
// "_CutAtFill" 1 draws only the filled part of a box made by MakeBarMesh (the same picture, less
// to draw). Where uv2.y is negative (a reflection) the bar fades to black up its uv.y and, with
// "_FloorFade" (x, z of its middle, radius, cover there), lies under a dark floor on y = 0.
inline constexpr const char* kBarShader = "Auralume/Bar";

// The same bars, up to kBarsPerRowDraw of them in one mesh: a vertex's uv2.x is its bar's number
// in the mesh, and bar k takes its fill from "_BarFill[k]" and its colour (times the vertex
// colour) from "_BarColor[k]" instead of "_Slider" and "_Color".
inline constexpr const char* kBarRowShader = "Auralume/BarRow";
inline constexpr int kBarsPerRowDraw = 64;

// Makes both shaders known to the renderer; every user calls it (repeating is harmless).
void RegisterBarShader();

}  // namespace auralume
