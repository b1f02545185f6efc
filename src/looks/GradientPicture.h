#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/render/Image.h"

namespace auralume {

inline constexpr int kGradientPictureWidth = 128;
inline constexpr int kGradientPictureHeight = 8;

// The strip shown on gradient buttons: black rows 0–2 and 5–7; in rows 3 and 4 pixel x is the
// gradient at x / width with every channel doubled, so the 8-bit format clips it to full strength.
void PaintGradientPicture(const engine::Gradient& gradient, engine::Image& picture,
                          int width = kGradientPictureWidth);

// A custom gradient's colour keys from its n colours: key i at i / n, then a closing key at 1 with
// the first colour so cycling shows no seam. The alpha keys are left as they are.
std::vector<engine::GradientColorKey> CustomGradientKeys(const std::vector<engine::Color>& colors);

// One stored colour byte from a channel: clamped to [0, 1], times 255, rounded half to even.
int ColorChannelToByte(float channel);
// A stored byte back to a channel: its low byte over 255.
float ColorByteToChannel(int stored);

}  // namespace auralume
