/*
 * Turns a Song into interleaved stereo samples. Render walks the sections bar by bar, while
 * RenderDrums, RenderHarmony and the lead loop add notes to separate buses at times in seconds
 * from the start. Kick times gathered on the way become a ducking curve; echoes, reverb, mix,
 * high-pass and loudness then follow in that order. One Noise feeds drums and effects and another
 * the melody, so the order of calls shapes the sound.
 */
#include <algorithm>

#include "tools/songsynth/Instruments.h"
#include "tools/songsynth/Score.h"

namespace songsynth {
namespace {

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

struct Timing {
    double beat;  // seconds
    double step;  // a 16th
    double bar;
    double pickup;
};

// Rounds toward minus infinity, where plain division rounds toward zero. For a = -1 and b = 7 it
// gives -((1 + 6) / 7) = -1, so NoteOf gets index 6 and not a negative one. b must be positive.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// MIDI note of scale degree `degree` (0 the tonic, 7 the tonic an octave up) in `octave`
// relative to the song's root.
double NoteOf(const Song& song, int degree, int octaveShift) {
    const int* scale = song.minor ? kMinor : kMajor;
    const int oct = FloorDiv(degree, 7);
    const int d = degree - oct * 7;
    return song.root + 12 * (oct + octaveShift) + scale[d];
}

// A two-bar phrase on the 16th grid: onset step, length in steps, and the contour degree.
struct PhraseNote {
    int step;
    int length;
    int contour;
};

// Fills the 32 steps with spans that are each a note or a rest, so notes come out in onset order
// and never overlap. The lengths on offer are even, which keeps onsets on even steps. A rest skips
// the contour draw, so the number of draws varies.
std::vector<PhraseNote> MakePhrase(const Song& song, Noise& rng) {
    std::vector<PhraseNote> phrase;
    int step = 0;
    int contour = 4 + rng.Below(3);
    while (step < 32) {
        // Denser songs favour eighths, calm ones halves and quarters.
        const int choices[] = {2, 2, 4, 4, 6, 8};
        int pick = rng.Below(6);
        // The draw is mapped to 0..1, which makes leadDensity the chance of capping pick at 2 and
        // so leaving only lengths 2 and 4.
        if (rng.Next() * 0.5 + 0.5 < song.leadDensity) pick = std::min(pick, 2);
        int length = choices[pick];
        if (step + length > 32) length = 32 - step;
        // A rest now and then lets the melody breathe; never on the phrase's first beat.
        const bool rest = step > 0 && rng.Next() > 0.55;
        if (!rest) {
            contour += rng.Below(5) - 2;
            contour = std::clamp(contour, 0, 9);
            phrase.push_back({step, length, contour});
        }
        step += length;
    }
    return phrase;
}

// The chord tone nearest to `contour`, searched across octaves.
int SnapToChord(int contour, int chordDegree) {
    int best = chordDegree, bestDistance = 1000;
    for (int octave = -1; octave <= 2; ++octave) {
        for (int k = 0; k < 3; ++k) {
            const int d = chordDegree + 2 * k + 7 * octave;
            const int distance = std::abs(d - contour);
            // Candidates rise in pitch and the comparison is strict, so a tie goes to the lower
            // tone: contour 1 over chord 0 is one away from both 0 and 2 and becomes 0.
            if (distance < bestDistance) {
                best = d;
                bestDistance = distance;
            }
        }
    }
    return best;
}

int64_t FrameAt(double seconds) {
    return static_cast<int64_t>(seconds * kRate);
}

struct Buses {
    Bus drums, bass, pad, keys, arp, lead, fx;
    explicit Buses(size_t n) : drums(n), bass(n), pad(n), keys(n), arp(n), lead(n), fx(n) {}
};

// Adds one bar of the section's groove. A level of zero or less drops that voice, and with it any
// noise draws it would make. Kick times go into `kicks` for the ducking in Render.
void RenderDrums(const Song& song, const Section& s, double barStart, const Timing& t,
                 int barInSection, Buses& b, Noise& noise, std::vector<double>& kicks) {
    auto at = [&](int step) {
        // Delays odd 16ths by a fraction of a step: swing 0.25 moves step 3 to 3.25, while even
        // steps stay on the grid.
        const double swing = step % 2 == 1 ? song.swing * t.step : 0.0;
        return FrameAt(barStart + step * t.step + swing);
    };
    auto kick = [&](int step, double v) {
        // Returning before the push_back as well means a section without kicks causes no ducking.
        if (s.kick <= 0) return;
        Kick(b.drums, at(step), s.kick * v, s.groove == Groove::Ambient ? 0.6 : 1.0);
        kicks.push_back(barStart + step * t.step);
    };
    const bool lastBar = barInSection == s.bars - 1;
    switch (s.groove) {
        case Groove::FourOnTheFloor:
            for (int beat = 0; beat < 4; ++beat) kick(beat * 4, 1.0);
            if (s.snare > 0) {
                Clap(b.drums, at(4), s.snare, noise);
                Clap(b.drums, at(12), s.snare, noise);
            }
            if (s.hats > 0) {
                for (int st = 0; st < 16; ++st) {
                    const bool off = st % 4 == 2;
                    HiHat(b.drums, at(st), s.hats * (off ? 0.9 : 0.35), off && st == 14, 0.3,
                          noise);
                }
            }
            break;
        case Groove::HalfTime:
            kick(0, 1.0);
            kick(3, 0.7);
            kick(10, 0.85);
            if (s.snare > 0) {
                Snare(b.drums, at(8), s.snare, noise);
                Clap(b.drums, at(8), s.snare * 0.6, noise);
            }
            if (s.hats > 0)
                for (int st = 0; st < 16; st += 2)
                    HiHat(b.drums, at(st), s.hats * (st % 4 == 2 ? 0.8 : 0.5), st == 6, -0.25,
                          noise);
            break;
        case Groove::Breakbeat:
            kick(0, 1.0);
            kick(6, 0.8);
            kick(10, 0.9);
            if (s.snare > 0) {
                Snare(b.drums, at(4), s.snare, noise);
                Snare(b.drums, at(12), s.snare, noise);
                Snare(b.drums, at(15), s.snare * 0.35, noise);
            }
            if (s.hats > 0)
                for (int st = 0; st < 16; ++st)
                    HiHat(b.drums, at(st), s.hats * (st % 2 == 0 ? 0.7 : 0.35), st == 10, 0.2,
                          noise);
            break;
        case Groove::LoFi:
            kick(0, 1.0);
            kick(7, 0.6);
            kick(10, 0.85);
            if (s.snare > 0) {
                Snare(b.drums, at(4), s.snare * 0.8, noise);
                Snare(b.drums, at(12), s.snare * 0.8, noise);
            }
            if (s.hats > 0)
                for (int st = 0; st < 16; st += 2)
                    HiHat(b.drums, at(st), s.hats * (st % 4 == 0 ? 0.6 : 0.4), false, 0.35, noise);
            break;
        case Groove::Ambient:
            kick(0, 0.8);
            if (barInSection % 2 == 1) kick(10, 0.5);
            if (s.hats > 0)
                for (int st = 0; st < 16; st += 2)
                    Shaker(b.drums, at(st), s.hats * (st % 4 == 2 ? 0.8 : 0.5), noise);
            if (s.snare > 0 && barInSection % 2 == 1) Snare(b.drums, at(12), s.snare * 0.5, noise);
            break;
    }
    if (s.snareRoll && s.snare > 0 && barInSection >= s.bars - 2) {
        // Quarters, then eighths, then sixteenths in the very last beats.
        const int every = lastBar ? 1 : 2;
        for (int st = 0; st < 16; st += every) {
            // Climbs from 0 to just under 1 over the two bars. The last hit has 0.5 + 15 / 32 =
            // 0.97, so the level goes from 0.25 to about 0.83 of s.snare. A one-bar section starts
            // at 0.5.
            const double rise = (barInSection - (s.bars - 2)) * 0.5 + st / 32.0;
            Snare(b.drums, at(st), s.snare * (0.25 + 0.6 * rise), noise);
        }
    }
}

// Adds one bar of bass, pad, keys and arpeggio. `chord` is a scale degree, and its tones are
// stacked thirds, chord + 2 * k, passed through NoteOf, so they stay in the song's scale.
void RenderHarmony(const Song& song, const Section& s, double barStart, const Timing& t, int chord,
                   Buses& b) {
    const double chordRoot = NoteOf(song, chord, -2);
    if (s.bass > 0) {
        auto bass = [&](int step, int steps, double v, int octave) {
            Bass(b.bass, FrameAt(barStart + step * t.step), steps * t.step * 0.92,
                 chordRoot + 12 * octave, s.bass * v, 0.5 + 0.4 * v);
        };
        if (s.wobble) {
            // Filter sweeps per second: two per beat if the section has an even number of bars,
            // otherwise three. The rate doubles from note to note, for example 2, 4 and 8 per
            // beat, over beats 0 to 2, 2 to 3.5 and 3.5 to 4.
            const double wobbles = (s.bars % 2 == 0 ? 2.0 : 3.0) / t.beat;
            WobbleBass(b.bass, FrameAt(barStart), t.beat * 2.0 * 0.96, chordRoot, s.bass, wobbles);
            WobbleBass(b.bass, FrameAt(barStart + t.beat * 2.0), t.beat * 1.5, chordRoot, s.bass,
                       wobbles * 2.0);
            WobbleBass(b.bass, FrameAt(barStart + t.beat * 3.5), t.beat * 0.5, chordRoot + 12,
                       s.bass, wobbles * 4.0);
        } else {
            switch (s.groove) {
                case Groove::FourOnTheFloor:
                    // Plays between the kicks, on the offbeat eighths. The comparison serves as
                    // the octave, so the last note jumps up by 12 semitones.
                    for (int beat = 0; beat < 4; ++beat) bass(beat * 4 + 2, 2, 1.0, beat == 3);
                    break;
                case Groove::HalfTime:
                case Groove::Breakbeat:
                    bass(0, 6, 1.0, 0);
                    bass(6, 4, 0.8, 0);
                    bass(10, 4, 0.9, 1);
                    bass(14, 2, 0.7, 0);
                    break;
                case Groove::LoFi:
                    bass(0, 7, 1.0, 0);
                    bass(10, 6, 0.8, 0);
                    break;
                case Groove::Ambient:
                    bass(0, 16, 0.8, 0);
                    break;
            }
        }
    }
    if (s.pad > 0) {
        for (int k = 0; k < 3; ++k)
            Pad(b.pad, FrameAt(barStart), t.bar * 0.98, NoteOf(song, chord + 2 * k, -1), s.pad,
                song.padCutoff);
        Pad(b.pad, FrameAt(barStart), t.bar * 0.98, NoteOf(song, chord, -2), s.pad * 0.6,
            song.padCutoff * 0.7);
    }
    if (s.keys > 0) {
        // A seventh chord, struck on the beat and again just before beat three.
        for (int hit : {0, 7}) {
            // The first chord is let go at step 6.5, just before the second hit at step 7, which
            // is held until 15.5.
            const double length = hit == 0 ? t.step * 6.5 : t.step * 8.5;
            for (int k = 0; k < 4; ++k)
                Keys(b.keys, FrameAt(barStart + hit * t.step + k * 0.012), length,
                     NoteOf(song, chord + 2 * k, 0), s.keys * (hit == 0 ? 1.0 : 0.7));
        }
    }
    if (s.arp > 0) {
        static constexpr int kPattern[8] = {0, 1, 2, 3, 2, 1, 3, 2};
        const int every = s.groove == Groove::Ambient ? 2 : 1;
        for (int st = 0; st < 16; st += every) {
            const int k = kPattern[(st / every) % 8];
            // Index 3 stands for the chord's root an octave up, since k % 3 is then 0 and 7 is
            // added. Over chord 0 the pattern gives degrees 0, 2, 4, 7, 4, 2, 7, 4, twice a bar in
            // sixteenths or once in eighths.
            const int degree = chord + 2 * (k % 3) + (k == 3 ? 7 : 0);
            const double pan = (st % 4) < 2 ? -0.5 : 0.5;
            Pluck(b.arp, FrameAt(barStart + st * t.step), t.step * every, NoteOf(song, degree, 0),
                  s.arp * (st % 4 == 0 ? 1.0 : 0.7), pan);
        }
    }
}

}  // namespace

// Frames in pickup, bars and tail together. Render sizes its buses by this and returns twice as
// many floats. song.bpm must be positive, as beat lengths come from dividing by it.
int64_t RenderFrames(const Song& song) {
    const double bar = 4.0 * 60.0 / song.bpm;
    int bars = 0;
    for (const Section& s : song.sections) bars += s.bars;
    return FrameAt(song.pickupBeats * 60.0 / song.bpm + bars * bar + song.tailSeconds);
}

std::vector<float> Render(const Song& song) {
    Timing t;
    t.beat = 60.0 / song.bpm;
    t.step = t.beat / 4.0;
    t.bar = t.beat * 4.0;
    t.pickup = song.pickupBeats * t.beat;
    const int64_t total = RenderFrames(song);
    // Notes may ring beyond the end, because Bus::Add drops frames outside the buffer.
    Buses b(static_cast<size_t>(total));
    Noise noise(song.seed);
    // A separate generator, so changes to drums or effects leave the melody of a seed alone.
    Noise melodyRng(song.seed * 31 + 7);
    std::vector<double> kicks;

    if (t.pickup > 0.0) Riser(b.fx, 0, t.pickup, 0.6, noise);

    int globalBar = 0;
    double barStart = t.pickup;
    for (size_t si = 0; si < song.sections.size(); ++si) {
        const Section& s = song.sections[si];
        // Both phrases are drawn even when the section has no lead, so muting one section does not
        // change the melody of later ones.
        const std::vector<PhraseNote> phrase = MakePhrase(song, melodyRng);
        const std::vector<PhraseNote> answer = MakePhrase(song, melodyRng);
        if (s.crash) Crash(b.drums, FrameAt(barStart), 0.9, noise);
        if (s.riser && s.bars >= 2)
            Riser(b.fx, FrameAt(barStart + (s.bars - 2) * t.bar), 2.0 * t.bar, 0.9, noise);
        for (int bar = 0; bar < s.bars; ++bar, ++globalBar, barStart += t.bar) {
            // globalBar runs on across sections, so a new section does not restart the
            // progression. The progression must not be empty, as its size is the divisor.
            const int chord =
                song.progression[static_cast<size_t>(globalBar) % song.progression.size()];
            RenderDrums(song, s, barStart, t, bar, b, noise, kicks);
            RenderHarmony(song, s, barStart, t, chord, b);
            if (s.lead > 0) {
                // Call, call, call, answer: a motif the ear can follow, then a variation.
                const std::vector<PhraseNote>& p = (bar / 2) % 4 == 3 ? answer : phrase;
                // Even bars play onsets 0 to 15 of the phrase and odd bars 16 to 31. A note at
                // step 12 with length 8 is started once and rings over the bar line.
                const int half = bar % 2;
                for (const PhraseNote& n : p) {
                    if (n.step / 16 != half) continue;
                    // Notes on a beat move to the nearest tone of the current chord and the others
                    // keep their contour degree, so one phrase can serve different chords.
                    const int degree = n.step % 4 == 0 ? SnapToChord(n.contour, chord) : n.contour;
                    const double start = barStart + (n.step % 16) * t.step;
                    Lead(b.lead, FrameAt(start), n.length * t.step * 0.9,
                         NoteOf(song, degree, song.leadOctave - 5), s.lead, song.leadWave);
                }
            }
        }
    }

    // Kicks push the sustained parts down for a moment, so the beat breathes.
    std::vector<float> duck(static_cast<size_t>(total), 1.0f);
    for (double k : kicks) {
        const int64_t from = FrameAt(k);
        for (int64_t i = 0; i < FrameAt(0.25) && from + i < total; ++i) {
            // The gain drops to 0.45 at the kick and is back at 0.98 after 0.25 s, as exp(-3.5) is
            // 0.03. Taking the minimum keeps overlapping kicks from multiplying into a deeper dip.
            const double d = 1.0 - 0.55 * std::exp(-static_cast<double>(i) / kRate * 14.0);
            float& g = duck[static_cast<size_t>(from + i)];
            g = std::min(g, static_cast<float>(d));
        }
    }

    // Echo times follow the tempo: a dotted eighth for the lead, an eighth for the arpeggio. Both
    // must run before the sum below, or the echoes would miss the reverb.
    PingPongDelay(b.lead, t.beat * 0.75, 0.38, 0.45);
    PingPongDelay(b.arp, t.beat * 0.5, 0.3, 0.3);
    Bus space(static_cast<size_t>(total));
    for (size_t i = 0; i < space.frames(); ++i) {
        space.left[i] = b.pad.left[i] + b.keys.left[i] + b.arp.left[i] + b.lead.left[i] * 0.8f;
        space.right[i] = b.pad.right[i] + b.keys.right[i] + b.arp.right[i] + b.lead.right[i] * 0.8f;
    }
    Reverb reverb(1.0 + song.reverb * 0.6);
    // Only the send goes through the reverb; its wet part is added back below.
    Bus send(space);
    // Process adds its wet part to the samples it is given, so `space` is kept as the dry copy to
    // subtract. Feedback goes from 0.8 to 0.92 as song.reverb goes from 0 to 1, and must stay
    // below 1 for the tail to die away.
    reverb.Process(send, 1.0, 0.8 + song.reverb * 0.12);
    std::vector<float> out(static_cast<size_t>(total) * 2);
    double sumSquares = 0.0;
    for (size_t i = 0; i < static_cast<size_t>(total); ++i) {
        const double g = duck[i];
        const double revL = (send.left[i] - space.left[i]) * song.reverb;
        const double revR = (send.right[i] - space.right[i]) * song.reverb;
        const double l = b.drums.left[i] * 0.9 + b.bass.left[i] * 0.75 * g +
                         (b.pad.left[i] * 0.8 + b.arp.left[i] * 0.6) * g + b.keys.left[i] * 0.7 +
                         b.lead.left[i] * 0.7 + b.fx.left[i] * 0.5 + revL;
        const double r = b.drums.right[i] * 0.9 + b.bass.right[i] * 0.75 * g +
                         (b.pad.right[i] * 0.8 + b.arp.right[i] * 0.6) * g + b.keys.right[i] * 0.7 +
                         b.lead.right[i] * 0.7 + b.fx.right[i] * 0.5 + revR;
        out[2 * i] = static_cast<float>(l);
        out[2 * i + 1] = static_cast<float>(r);
        sumSquares += l * l + r * r;
    }

    // No offset may reach the speakers: a gentle high-pass below hearing on both channels.
    for (int ch = 0; ch < 2; ++ch) {
        double previousIn = 0.0, previousOut = 0.0;
        for (size_t i = static_cast<size_t>(ch); i < out.size(); i += 2) {
            const double in = out[i];
            // A constant input makes the difference zero, and what is left in the output shrinks
            // by 0.9985 per frame. At kRate that puts the corner near 7.6 Hz.
            previousOut = in - previousIn + 0.9985 * previousOut;
            previousIn = in;
            out[i] = static_cast<float>(previousOut);
        }
    }

    // Same loudness for every song, a gentle saturation instead of hard clipping, and fades.
    const double rms =
        std::sqrt(sumSquares / std::max<double>(1.0, static_cast<double>(out.size())));
    // Scales the measured RMS to 0.2 ahead of the saturation. A silent song keeps a gain of 1,
    // which avoids dividing by zero.
    const double gain = rms > 0.0 ? 0.2 / rms : 1.0;
    const double fadeIn = 0.02 * kRate;
    const double fadeOut = std::min(2.0, song.tailSeconds + 1.0) * kRate;
    for (size_t i = 0; i < static_cast<size_t>(total); ++i) {
        const double fromEnd = static_cast<double>(total - static_cast<int64_t>(i));
        const double fade = std::min({1.0, static_cast<double>(i) / fadeIn, fromEnd / fadeOut});
        for (int c = 0; c < 2; ++c) {
            float& v = out[2 * i + static_cast<size_t>(c)];
            // tanh stays within 1, so peaks are held to 0.95 / 1.2, about 0.79. The fade comes
            // last and so does not alter how strongly a sample is saturated.
            v = static_cast<float>(std::tanh(v * gain * 1.2) / 1.2 * 0.95 * fade);
        }
    }
    return out;
}

}  // namespace songsynth
