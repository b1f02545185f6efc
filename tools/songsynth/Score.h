#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace songsynth {

enum class Groove {
    FourOnTheFloor,  // house and trance: kick on every beat, offbeat hats and bass
    HalfTime,        // the heavy drop: kick on 1, snare on 3, wobbling bass
    Breakbeat,       // driving broken beat
    LoFi,            // lazy swung hip-hop beat
    Ambient,         // a soft pulse and a shaker, long notes
};

// One part of a song. Levels are 0 (silent) to about 1.
struct Section {
    int bars = 4;
    double kick = 0, snare = 0, hats = 0, bass = 0, pad = 0, keys = 0, arp = 0, lead = 0;
    Groove groove = Groove::FourOnTheFloor;
    bool wobble = false;     // the bass wobbles (HalfTime drops)
    bool crash = false;      // a cymbal opens the section
    bool riser = false;      // noise sweeps up over the section's last two bars
    bool snareRoll = false;  // snare hits double up towards the section's end
};

struct Song {
    std::string file;  // asset name, without folder or extension
    double bpm = 120.0;
    double pickupBeats = 0.0;  // lead-in before bar 1
    double tailSeconds = 2.0;  // ring-out after the last bar, faded
    int root = 57;             // MIDI note of the key's tonic
    bool minor = true;
    std::vector<int> progression;  // scale degree of each bar's chord, repeated
    std::vector<Section> sections;
    int leadWave = 0;
    int leadOctave = 5;
    double leadDensity = 0.6;  // 0 sparse long notes … 1 busy
    double swing = 0.0;        // delay of the off 16ths, as a fraction of a 16th
    double reverb = 0.3;
    double padCutoff = 1800.0;
    uint64_t seed = 1;
};

// Renders the song as interleaved stereo float samples at kRate.
std::vector<float> Render(const Song& song);
// Total length of the render in frames.
int64_t RenderFrames(const Song& song);

// The songs and intro clips the app ships with, in order.
std::vector<Song> SampleSongs();
std::vector<Song> IntroClips();

}  // namespace songsynth
