#pragma once

#include "tools/songsynth/Dsp.h"

namespace songsynth {

// Each instrument renders one note into a bus, starting at `start` (frames). Levels are about
// unity at `velocity` 1; the mix balances them.

void Kick(Bus& bus, int64_t start, double velocity, double punch);
void Snare(Bus& bus, int64_t start, double velocity, Noise& noise);
void Clap(Bus& bus, int64_t start, double velocity, Noise& noise);
// `open`: an open hat rings longer. `pan` in -1..1.
void HiHat(Bus& bus, int64_t start, double velocity, bool open, double pan, Noise& noise);
void Crash(Bus& bus, int64_t start, double velocity, Noise& noise);
void Shaker(Bus& bus, int64_t start, double velocity, Noise& noise);

// A saw and a sub sine through a low-pass that opens with each note.
void Bass(Bus& bus, int64_t start, double seconds, double midi, double velocity, double bright);
// A growling bass whose filter swings `wobblesPerSecond` times a second.
void WobbleBass(Bus& bus, int64_t start, double seconds, double midi, double velocity,
                double wobblesPerSecond);
// Detuned saws spread left and right, slow attack.
void Pad(Bus& bus, int64_t start, double seconds, double midi, double velocity, double cutoff);
// Soft electric-piano-like bell: sines with a fast-fading overtone.
void Keys(Bus& bus, int64_t start, double seconds, double midi, double velocity);
void Pluck(Bus& bus, int64_t start, double seconds, double midi, double velocity, double pan);
// `wave` 0 square-ish, 1 saw, 2 soft triangle (flute-like).
void Lead(Bus& bus, int64_t start, double seconds, double midi, double velocity, int wave);
// Filtered noise sweeping up over `seconds`, loudest at its end.
void Riser(Bus& bus, int64_t start, double seconds, double velocity, Noise& noise);

}  // namespace songsynth
