#pragma once

#include "engine/render/ShaderSources.h"

namespace engine {

// GLSL that maps colours above 1 back into range: over-bright colours keep their hue and only
// gradually turn white, instead of each channel clipping on its own (which turns every bright
// gradient into the same white). Defines vec3 KeepHue(vec3).
extern const char* const kKeepHueGlsl;

// Full-screen passes of the post-process chain.
const ShaderSource& BloomPrefilterShader();
const ShaderSource& BloomDownsampleShader();
const ShaderSource& BloomUpsampleShader();
const ShaderSource& BloomUpsampleLastShader();
const ShaderSource& CompositeShader();

// The composite drawn in screen tiles, each tile only as costly as its content needs. Tiles with
// neither glow nor picture (kind 0) have no draw: they keep the black the destination is cleared
// to.
enum class TileKind { Plain = 1, Glowing = 2, GlowOnly = 3, GlowInRange = 4 };
const ShaderSource& GlowTileReduceShader();
const ShaderSource& CompositeTileShader(TileKind kind);

}  // namespace engine
