#include "engine/render/LineRenderer.h"

#include <nlohmann/json.hpp>

namespace engine {

LineRenderer::LineRenderer() {
    material = Material(shaders::kAdditiveGlow, BlendMode::Additive);
}

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(count > 0 ? static_cast<size_t>(count) : 0, Vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vec3(0);
}

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
    colorGradient.SetKeys({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

void LineRenderer::Dump(nlohmann::json& out) const {
    Renderer::Dump(out);
    out["positionCount"] = positionCount();
    out["widthMultiplier"] = widthMultiplier;
    out["useWorldSpace"] = useWorldSpace;
    const Color a = colorGradient.Evaluate(0.0f), b = colorGradient.Evaluate(1.0f);
    out["startColor"] = a.ToHex();
    out["endColor"] = b.ToHex();
}

}  // namespace engine
