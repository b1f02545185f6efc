/*
 * Writes the volume's state into a JSON object: the enabled flag in every case, the bloom settings
 * only while hasBloom is set.
 */
#include "engine/render/PostProcessVolume.h"

#include <nlohmann/json.hpp>

namespace engine {

void PostProcessVolume::Dump(nlohmann::json& out) const {
    out["enabled"] = enabled();
    if (!hasBloom) return;
    out["bloom"] = {{"active", bloom.active},
                    {"intensity", bloom.intensity},
                    {"threshold", bloom.threshold},
                    {"tint", bloom.tint.ToHex()}};
}

}  // namespace engine
