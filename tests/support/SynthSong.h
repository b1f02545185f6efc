#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace auralume::testing {

// A deterministic stand-in song at 48 kHz stereo: kick on every beat at 128 BPM, off-beat hats,
// a bass line and a chord pad, soft-clipped to the loudness of a mastered song (RMS about 0.3).
std::shared_ptr<engine::AudioClip> MakeSynthSong(float seconds);

}  // namespace auralume::testing
