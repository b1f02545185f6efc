#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// A clip over a file of raw 16-bit little-endian interleaved PCM. The file is mapped, not read:
// opening costs nothing and only what plays is paged in. Null (with `error` set) when the file
// cannot be opened or holds no whole frame.
std::shared_ptr<AudioClip> OpenPcm16FileClip(std::string name, const std::string& path,
                                             int channels, int frequency, std::string& error);

}  // namespace engine
