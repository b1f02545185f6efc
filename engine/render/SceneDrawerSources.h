#pragma once

#include <string>

namespace engine {

// The two stages a scene drawer compiles for a material. The fragment stage's main is wrapped so
// that its colour can be brought into range where it is written straight into the final picture
// (u_ToneMapOutput).
//
// With `valuesThroughVertexStage` the material's own plain values (float and vector uniforms the
// fragment stage declares, one per line) reach the fragment stage as flat varyings that the
// vertex stage copies from the same uniforms: the fragment stage reads the very same value, but a
// draw that changes it changes only vertex-stage state. A software driver copies its whole
// fragment state for each draw after a fragment value changes, tens of microseconds, while a
// vertex-stage value costs next to nothing; on a GPU it is the varyings that cost, so only
// software drivers want it. The renderer's own u_ values stay uniforms (they change per camera).
struct SceneDrawerSources {
    std::string vertex, fragment;
    int valuesMoved = 0;
};
SceneDrawerSources MakeSceneDrawerSources(const char* vertex, const char* fragment,
                                          bool valuesThroughVertexStage);

}  // namespace engine
