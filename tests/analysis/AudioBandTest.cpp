/*
 * Checks the band analyser with inputs whose results can be worked out by hand. InputFor reverses
 * the weighting, so a test can name the raw value it wants in a band and then look at the peak
 * hold, normalisation or amplitude alone. The layout tests don't use it; they feed plain inputs
 * and check the weighting itself. An analyser remembers held peaks and highest values from update
 * to update, so independent cases build a new one and sequences share one in a fixed order.
 */
#include "src/analysis/AudioBand.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace auralume {
namespace {

using Samples = std::vector<float>;

// First input index of every band, written out by hand; a band ends where the next begins.
const std::vector<int> kFirstIndex8 = {0, 2, 6, 14, 30, 62, 126, 254, 512};
// Each pair is a number of bands and the inputs per band: 16 + 32 + 32 + 48 + 128 + 256 = 512. The
// groups therefore start at inputs 0, 16, 48, 80, 128 and 256.
std::vector<int> FirstIndex64() {
    std::vector<int> first;
    int at = 0;
    const std::pair<int, int> groups[] = {{16, 1}, {16, 2}, {8, 4}, {8, 6}, {8, 16}, {8, 32}};
    for (auto [bands, width] : groups) {
        for (int b = 0; b < bands; ++b, at += width) first.push_back(at);
    }
    // The closing 512 is the 65th entry, so the end of band 63 can be read like that of any other
    // band.
    first.push_back(at);
    return first;
}

// The expected scale is written out here and not taken from the analyser, so a change there makes
// the tests fail.
float Scale(BandCount layout) {
    return layout == BandCount::Eight ? 10.0f : 80.0f;
}

// An input that gives every band the raw value asked for, by putting one value at the band's
// first index: raw = v × (index + 1) / consumed × scale.
Samples InputFor(BandCount layout, const std::vector<float>& raws) {
    // Bands without a requested value stay silent. For a raw 3 in band 0 of eight, the input is 3
    // × 2 / (1 × 10) = 0.6, which the analyser turns back into 0.6 × 1 / 2 × 10 = 3.
    const std::vector<int> first = layout == BandCount::Eight ? kFirstIndex8 : FirstIndex64();
    Samples in(512, 0.0f);
    for (std::size_t b = 0; b < raws.size(); ++b) {
        // The divisor counts every input up to the end of this band, not just the band's own run.
        const float consumed = static_cast<float>(first[b + 1]);
        in[static_cast<std::size_t>(first[b])] =
            raws[b] * consumed / (static_cast<float>(first[b] + 1) * Scale(layout));
    }
    return in;
}

// Drives band 0 of the eight-band layout alone, which is enough for rules that work the same way
// in each band.
Samples Band0(float raw) {
    return InputFor(BandCount::Eight, {raw});
}

TEST(AudioBandLayout, EveryInputValueFallsInItsBandWithItsWeight) {
    struct Case {
        BandCount layout;
        std::vector<int> first;
    };
    const Case cases[] = {{BandCount::Eight, kFirstIndex8}, {BandCount::SixtyFour, FirstIndex64()}};
    for (const Case& c : cases) {
        const int bands = static_cast<int>(c.layout);
        // These two checks protect the search below: the table has an end for each band, and its
        // last entry lies above every index tried.
        ASSERT_EQ(c.first.size(), static_cast<std::size_t>(bands + 1));
        ASSERT_EQ(c.first.back(), 512);
        for (int k = 0; k < 512; ++k) {
            // A single non-zero input in a new analyser must show up in exactly one band. Index 6
            // of the eight-band layout lands in band 2 and reads 0.5 × 7 / 14 × 10 = 2.5.
            AudioBand band(c.layout);
            Samples in(512, 0.0f);
            in[static_cast<std::size_t>(k)] = 0.5f;
            ASSERT_TRUE(band.Update(in));
            int expectedBand = 0;
            while (c.first[static_cast<std::size_t>(expectedBand + 1)] <= k) ++expectedBand;
            const float consumed =
                static_cast<float>(c.first[static_cast<std::size_t>(expectedBand + 1)]);
            for (int b = 0; b < bands; ++b) {
                const float expected = b == expectedBand ? 0.5f * static_cast<float>(k + 1) /
                                                               consumed * Scale(c.layout)
                                                         : 0.0f;
                // The tolerance grows with the value but never drops below 1e-4, so it also works
                // for bands expected to be 0.
                ASSERT_NEAR(band.GetFrequencyBand(b, false), expected, 1e-4f * (1.0f + expected))
                    << bands << " bands, input index " << k << ", band " << b;
            }
        }
    }
}

TEST(AudioBandLayout, RunLengthsMatchTheLayouts) {
    const std::vector<int> first64 = FirstIndex64();
    for (int b = 0; b < 8; ++b) {
        // The runs double from 2 up to 128, but the last one is 258 and not 256, because it also
        // takes the two inputs left over before 512.
        EXPECT_EQ(AudioBand::RunLength(BandCount::Eight, b), kFirstIndex8[b + 1] - kFirstIndex8[b]);
    }
    for (int b = 0; b < 64; ++b) {
        EXPECT_EQ(AudioBand::RunLength(BandCount::SixtyFour, b), first64[b + 1] - first64[b]);
    }
}

TEST(AudioBandLayout, RawValuesOfAConstantInput) {
    struct Case {
        BandCount layout;
        int band;
        float expected;
    };
    // Σ(k + 1) over the band's run, divided by everything consumed so far, times the scale.
    const Case cases[] = {
        {BandCount::Eight, 0, 15.0f},           // (1 + 2) / 2 × 10
        {BandCount::Eight, 1, 30.0f},           // (3 + 4 + 5 + 6) / 6 × 10
        {BandCount::Eight, 7, 1932.4805f},      // (255 + … + 512) / 512 × 10
        {BandCount::SixtyFour, 0, 80.0f},       // 1 / 1 × 80
        {BandCount::SixtyFour, 15, 80.0f},      // 16 / 16 × 80
        {BandCount::SixtyFour, 16, 155.5556f},  // (17 + 18) / 18 × 80
        {BandCount::SixtyFour, 63, 2482.5f},    // (481 + … + 512) / 512 × 80
    };
    for (const Case& c : cases) {
        AudioBand band(c.layout);
        ASSERT_TRUE(band.Update(Samples(512, 1.0f)));
        // The expected values reach into the thousands, so the tolerance is relative; a fixed one
        // would trip over float rounding in the long sums.
        EXPECT_NEAR(band.GetFrequencyBand(c.band, false), c.expected, 1e-5f * c.expected)
            << static_cast<int>(c.layout) << " bands, band " << c.band;
    }
}

TEST(AudioBandInput, AShortInputIsRefusedAndChangesNothing) {
    AudioBand band(BandCount::Eight);
    ASSERT_TRUE(band.Update(Band0(3.0f)));
    // One value short of the 512 needed. Had it been accepted, its ones would have lifted band 0
    // from 3 to 15.
    const Samples shortInput(511, 1.0f);
    EXPECT_FALSE(band.Update(shortInput));
    EXPECT_NEAR(band.GetFrequencyBand(0, false), 3.0f, 1e-5f);
    // The held value stays too, so a refused frame doesn't count as a silent one and start the
    // fall.
    EXPECT_NEAR(band.GetFrequencyBand(0, true), 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(band.GetAudioBand(0, false), 1.0f);
}

TEST(AudioBandInput, KeepsTheCallersArrayAndAnswersZeroOutsideTheBands) {
    AudioBand band(BandCount::SixtyFour);
    // More than 512 values are accepted.
    const Samples in(600, 0.25f);
    ASSERT_TRUE(band.Update(in));
    // Equal addresses show that the analyser refers to the caller's array and makes no copy, so
    // the array must outlive any reading through that member.
    EXPECT_EQ(band._originalSamplesLeft.data(), in.data());
    // Tries below the first band, the first index past the last band, and one far outside.
    for (int outside : {-1, 64, 1000}) {
        EXPECT_EQ(band.GetFrequencyBand(outside, true), 0.0f);
        EXPECT_EQ(band.GetAudioBand(outside, false), 0.0f);
    }
}

TEST(AudioBandPeakHold, FallsInGrowingStepsAndFollowsNewPeaks) {
    struct Case {
        std::string name;
        std::vector<float> raw;
        std::vector<float> held;
    };
    // The fall is not stopped at the raw value. In the fourth case the hold goes from 1.995 to
    // 1.989, just under the raw 1.99, and the next update lifts it back. The steps count updates
    // and not seconds, so the speed of the fall depends on the frame rate.
    const Case cases[] = {
        {"jump to 2 then silence: steps of 0.005 growing by 1.2",
         {0, 2, 0, 0, 0, 0},
         {0, 2, 1.995f, 1.989f, 1.9818f, 1.97316f}},
        {"steady value holds without falling", {3, 3, 3}, {3, 3, 3}},
        {"a new peak during a fall restarts the smallest step",
         {2, 0, 0, 4, 0},
         {2, 1.995f, 1.989f, 4, 3.995f}},
        {"falling below a slightly lower raw value is corrected on the next update",
         {2, 1.99f, 1.99f, 1.99f},
         {2, 1.995f, 1.989f, 1.99f}},
        {"a louder value than the fall reached lifts the hold at once",
         {2, 0, 1.999f},
         {2, 1.995f, 1.999f}},
    };
    for (const Case& c : cases) {
        AudioBand band(BandCount::Eight);
        for (std::size_t f = 0; f < c.raw.size(); ++f) {
            ASSERT_TRUE(band.Update(Band0(c.raw[f])));
            // The tolerance is far below 0.001, the difference between the first two steps, so a
            // step that failed to grow or restart would show.
            EXPECT_NEAR(band.GetFrequencyBand(0, true), c.held[f], 2e-5f)
                << c.name << ", update " << f;
        }
    }
}

TEST(AudioBandPeakHold, SilenceEndsAtZeroAfterOneUpdateJustBelow) {
    AudioBand band(BandCount::Eight);
    ASSERT_TRUE(band.Update(Band0(2.0f)));
    int updates = 0;
    float held = band.GetFrequencyBand(0, true);
    // The limit of 100 ends the loop if the hold never falls below zero.
    while (held >= 0.0f && updates < 100) {
        ASSERT_TRUE(band.Update(Band0(0.0f)));
        held = band.GetFrequencyBand(0, true);
        ++updates;
    }
    // 0.005 × (1.2^n − 1) / 0.2 first passes 2 at n = 25.
    EXPECT_EQ(updates, 25);
    // After 24 steps the fall totals about 1.96, after 25 about 2.36, so the hold ends near -0.36.
    // One silent update then finds the raw 0 above it and brings it back to 0.
    EXPECT_LT(held, 0.0f);
    EXPECT_GT(held, -0.5f);
    ASSERT_TRUE(band.Update(Band0(0.0f)));
    EXPECT_EQ(band.GetFrequencyBand(0, true), 0.0f);
}

TEST(AudioBandNormalization, DividesByTheHighestValueSeenInTheBand) {
    struct Frame {
        float raw;
        float normalized;
        float heldNormalized;
    };
    // The highest value starts at 1, so quiet values are not blown up, and only ever grows.
    const std::vector<Frame> frames = {
        {0.5f, 0.5f, 0.5f},       // below the starting highest value: read as is
        {4.0f, 1.0f, 1.0f},       // first loud frame reads 1
        {2.0f, 0.5f, 0.99875f},   // held 3.995 / 4
        {8.0f, 1.0f, 1.0f},       // louder again: new highest
        {4.0f, 0.5f, 0.999375f},  // held 7.995 / 8
        {0.0f, 0.0f, 0.998625f},  // held 7.989 / 8
    };
    // One analyser takes all the frames, because each expected value depends on the highest one
    // reached before it.
    AudioBand band(BandCount::Eight);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        ASSERT_TRUE(band.Update(Band0(frames[f].raw)));
        EXPECT_NEAR(band.GetAudioBand(0, false), frames[f].normalized, 1e-5f) << "frame " << f;
        EXPECT_NEAR(band.GetAudioBand(0, true), frames[f].heldNormalized, 1e-5f) << "frame " << f;
        // A new highest value is recorded before the division, so even the loudest frame can't
        // read above 1.
        EXPECT_LE(band.GetAudioBand(0, false), 1.0f);
    }
    EXPECT_NEAR(band._bandFrequencyHighest[0], 8.0f, 1e-5f);
    EXPECT_FLOAT_EQ(band._bandFrequencyHighest[1], 1.0f);  // untouched band keeps its start
}

TEST(AudioBandNormalization, BandsAreNormalizedEachAgainstTheirOwnHighest) {
    AudioBand band(BandCount::SixtyFour);
    // After the second frame, band 0 reads 5 / 10 and band 2 reads 3 / 3, although band 0 is
    // louder. A shared highest value would give band 2 only 0.3.
    ASSERT_TRUE(band.Update(InputFor(BandCount::SixtyFour, {10, 0, 3})));
    ASSERT_TRUE(band.Update(InputFor(BandCount::SixtyFour, {5, 0, 3})));
    EXPECT_NEAR(band.GetAudioBand(0, false), 0.5f, 1e-5f);
    EXPECT_NEAR(band.GetAudioBand(2, false), 1.0f, 1e-5f);
    // The starting highest value of 1 also keeps a band that was never fed from dividing 0 by 0.
    EXPECT_EQ(band.GetAudioBand(1, false), 0.0f);
}

TEST(AudioBandAmplitude, SumOfNormalizedBandsOverTheHighestSum) {
    struct Frame {
        float raw;  // every band
        float amplitude;
        float heldAmplitude;
    };
    // Eight bands; the highest sum starts at 5.
    const std::vector<Frame> frames = {
        {0.25f, 0.4f, 0.4f},    // 8 × 0.25 = 2, over 5
        {10.0f, 1.0f, 1.0f},    // 8 × 1 = 8 becomes the highest sum
        {5.0f, 0.5f, 0.9995f},  // 8 × 0.5 = 4 over 8; held 9.995 / 10
        {0.0f, 0.0f, 0.9989f},  // silent; held 9.989 / 10
    };
    AudioBand band(BandCount::Eight);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        // All eight bands get the same raw value, so the sum is eight times one normalised band.
        ASSERT_TRUE(band.Update(InputFor(BandCount::Eight, std::vector<float>(8, frames[f].raw))));
        EXPECT_NEAR(band.GetAmplitude(false), frames[f].amplitude, 1e-5f) << "frame " << f;
        EXPECT_NEAR(band.GetAmplitude(true), frames[f].heldAmplitude, 1e-5f) << "frame " << f;
    }
    // Each normalised band is at most 1, so eight of them can't push the highest sum past 8.
    EXPECT_NEAR(band._amplitudeHighest, 8.0f, 1e-5f);
}

// Raw loudness doesn't raise the sum: each 50 is normalised to 1, so two active bands give 2. That
// stays under the starting 5, which is kept as the divisor.
TEST(AudioBandAmplitude, SixtyFourBandsCanStayBelowTheStartingHighestSum) {
    AudioBand band(BandCount::SixtyFour);
    std::vector<float> raws(64, 0.0f);
    raws[0] = 50.0f;
    raws[1] = 50.0f;
    ASSERT_TRUE(band.Update(InputFor(BandCount::SixtyFour, raws)));
    EXPECT_NEAR(band.GetAmplitude(false), 2.0f / 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(band._amplitudeHighest, 5.0f);
}

}  // namespace
}  // namespace auralume
