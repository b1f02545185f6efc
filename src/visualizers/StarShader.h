#pragma once

namespace auralume {

// The star shader: a hot core around "_Center".xyz (object space) that brightens and reaches
// further along the spikes as the fill "_Slider" grows, over facets shaded by how far they turn
// from the eye and lit in "_RimColor"; pixels fainter than "_Center".w are cut, so a quiet star
// thins to its glinting edges. Drawn additively, it is meant for black space.
inline constexpr const char* kStarShader = "Auralume/Star";

// The same stars, up to kStarsPerGroupDraw of them in one mesh of copies of a star in its own
// space: a vertex's uv2.x is its star's number k, placed in the renderer's object by the matrix
// whose columns are "_StarPlace[4k]" … "_StarPlace[4k + 3]", with "_StarFill[k]",
// "_StarColor[k]", "_StarRim[k]" and "_StarCenter[k]" for its fill, colours and centre.
inline constexpr const char* kStarGroupShader = "Auralume/StarGroup";
inline constexpr int kStarsPerGroupDraw = 16;

// Makes both shaders known to the renderer; every user calls it (repeating is harmless).
void RegisterStarShader();

}  // namespace auralume
