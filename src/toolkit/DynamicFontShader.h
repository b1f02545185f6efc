#pragma once

namespace auralume {

// Draws a MyDynamicFont mesh: the glyphs crisp from the atlas, their shadow, outline and glow
// copies softened over a few texels, each in its vertex colour.
inline constexpr const char* kDynamicFontShader = "Text/DynamicFont";
void RegisterDynamicFontShader();

}  // namespace auralume
