#pragma once

namespace auralume {

// The fresnel shader: edges glow in the main colour; a small "_Fresnel" power spreads the glow
// over the whole surface.
inline constexpr const char* kFresnelShader = "Auralume/Fresnel";

// Makes the shader known to the renderer; every user calls it (repeating is harmless).
void RegisterFresnelShader();

}  // namespace auralume
