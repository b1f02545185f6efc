#pragma once

#include <string>

namespace engine {

enum class GlApi { Core33, Gles30 };

// AURALUME_GL=gles picks GLES 3.0 (the phone's API) on the desktop; anything else GL 3.3 core.
GlApi GlApiFromEnvironment();
const char* ToString(GlApi api);

// The first lines of every shader: the version and, for GLES, default precisions.
std::string ShaderPrelude(GlApi api);

}  // namespace engine
