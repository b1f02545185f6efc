#pragma once

namespace auralume {

// One colour, "_Color", for every pixel, opaque surfaces without vertex colours: a software
// renderer then interpolates nothing across the triangle but its depth.
inline constexpr const char* kPlainColorShader = "Auralume/PlainColor";

// Makes the shader known to the renderer; every user calls it (repeating is harmless).
void RegisterPlainColorShader();

}  // namespace auralume
