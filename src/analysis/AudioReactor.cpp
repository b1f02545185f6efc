/*
 * Maps a level, clamped to 0..1, linearly onto a falling material value and writes it to each
 * non-null renderer, while the dump reads it back from the first renderer alone.
 */
#include "src/analysis/AudioReactor.h"

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace auralume {

float AudioReactor::FresnelFor(float level) {
    // A level of 0.5 gives 2 - 0.95 = 1.05.
    return 2.0f - 1.9f * engine::Clamp01(level);
}

void AudioReactor::SetData(float pData) {
    const float fresnel = FresnelFor(pData);
    for (engine::Renderer* r : _Renderers)
        if (r) r->material.SetFloat(_Property, fresnel);
}

void AudioReactor::Dump(nlohmann::json& out) const {
    engine::Component::Dump(out);
    out["_Fresnel"] = _Renderers.empty() || !_Renderers.front()
                          ? nlohmann::json(nullptr)
                          : nlohmann::json(_Renderers.front()->material.GetFloat(_Property));
}

}  // namespace auralume
