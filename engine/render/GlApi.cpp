/*
 * Picks the GL flavour from an environment variable and supplies its label and shader header.
 */
#include "engine/render/GlApi.h"

#include <cstdlib>
#include <cstring>

namespace engine {

GlApi GlApiFromEnvironment() {
    const char* value = std::getenv("AURALUME_GL");
    // An unset variable gives null, which strcmp must not see. The match is exact, so "GLES" in
    // capitals selects desktop GL.
    return value && (std::strcmp(value, "gles") == 0 || std::strcmp(value, "gles3") == 0)
               ? GlApi::Gles30
               : GlApi::Core33;
}

const char* ToString(GlApi api) {
    return api == GlApi::Gles30 ? "GLES 3.0" : "GL 3.3 core";
}

std::string ShaderPrelude(GlApi api) {
    if (api == GlApi::Gles30)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               "precision mediump sampler2D;\n";
    return "#version 330 core\n";
}

}  // namespace engine
