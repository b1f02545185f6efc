#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Renderer;
}

namespace auralume {

// Turns a level into the "_Fresnel" power of its renderers' materials: a silent reactor only
// glows at its rim (2), a loud one glows over its whole surface (0.1). Reactors that share one
// renderer each write an element of its array instead ("_Fresnel[3]").
class AudioReactor : public engine::Component {
  public:
    std::vector<engine::Renderer*> _Renderers;
    std::string _Property = "_Fresnel";

    virtual void SetData(float pData);

    static float FresnelFor(float level);

    const char* TypeName() const override { return "AudioReactor"; }
    void Dump(nlohmann::json& out) const override;
};

}  // namespace auralume
