/*
 * Implements the two bus effects, a reverb and a crossing stereo echo. Both work in place on a
 * whole Bus and add their output to the dry signal already there. Reverb keeps its delay lines
 * from one Process call to the next, while PingPongDelay starts from silence each time.
 */
#include "tools/songsynth/Dsp.h"

namespace songsynth {

Reverb::Reverb(double size) {
    static constexpr int kCombs[] = {1116, 1188, 1277, 1356};
    static constexpr int kAllpasses[] = {556, 441};
    for (int side = 0; side < 2; ++side) {
        const int spread = side * 23;
        // Lengths are given for 44100 Hz and scaled to kRate, so 1116 becomes 809 frames at size
        // 1. `size` stretches only the combs. Each line needs at least one frame, as Process takes
        // the index modulo its length.
        for (int c : kCombs)
            combs_[side].push_back(
                {std::vector<float>(static_cast<size_t>((c + spread) * size * kRate / 44100.0)), 0,
                 0.0});
        for (int a : kAllpasses)
            allpasses_[side].push_back(
                {std::vector<float>(static_cast<size_t>((a + spread) * kRate / 44100.0)), 0, 0.0});
    }
}

void Reverb::Process(Bus& bus, double wet, double feedback) {
    for (int side = 0; side < 2; ++side) {
        std::vector<float>& samples = side == 0 ? bus.left : bus.right;
        for (float& sample : samples) {
            const double in = sample * 0.25;
            double out = 0.0;
            for (Line& comb : combs_[side]) {
                const double delayed = comb.buffer[comb.index];
                comb.lowState = delayed * 0.7 + comb.lowState * 0.3;  // damping
                comb.buffer[comb.index] = static_cast<float>(in + comb.lowState * feedback);
                comb.index = (comb.index + 1) % comb.buffer.size();
                out += delayed;
            }
            for (Line& ap : allpasses_[side]) {
                const double delayed = ap.buffer[ap.index];
                ap.buffer[ap.index] = static_cast<float>(out + delayed * 0.5);
                ap.index = (ap.index + 1) % ap.buffer.size();
                out = delayed - out * 0.5;
            }
            sample = static_cast<float>(sample + out * wet);
        }
    }
}

void PingPongDelay(Bus& bus, double seconds, double feedback, double wet) {
    const size_t d = static_cast<size_t>(seconds * kRate);
    // A delay of zero frames, or one reaching past the end, leaves the bus as it is.
    if (d == 0 || d >= bus.frames()) return;
    std::vector<float> echoL(bus.frames(), 0.0f), echoR(bus.frames(), 0.0f);
    double lowL = 0.0, lowR = 0.0;
    for (size_t i = d; i < bus.frames(); ++i) {
        // Each echo crosses sides and loses a little top end.
        const double inL = bus.right[i - d] * 0.5 + echoR[i - d] * feedback;
        const double inR = bus.left[i - d] * 0.5 + echoL[i - d] * feedback;
        lowL += (inL - lowL) * 0.45;
        lowR += (inR - lowR) * 0.45;
        echoL[i] = static_cast<float>(lowL);
        echoR[i] = static_cast<float>(lowR);
    }
    // Mixed in only after the loop above, which must read the dry bus; adding there would send the
    // echoes round again.
    for (size_t i = 0; i < bus.frames(); ++i) {
        bus.left[i] += static_cast<float>(echoL[i] * wet);
        bus.right[i] += static_cast<float>(echoR[i] * wet);
    }
}

}  // namespace songsynth
