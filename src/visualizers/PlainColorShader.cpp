/*
 * Registers the one-colour shader from a fragment body alone, with "_Color" starting at 1 in all
 * four channels.
 */
#include "src/visualizers/PlainColorShader.h"

#include "engine/render/ShaderSources.h"

namespace auralume {

void RegisterPlainColorShader() {
    engine::RegisterSceneShader({.name = kPlainColorShader,
                                 .fragmentBody = "void main() { o_Color = _Color; }\n",
                                 .defaults = {{"_Color", engine::Vec4(1.0f), false}}});
}

}  // namespace auralume
