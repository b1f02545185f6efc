/*
 * Tests how MainController turns sound into band values. ReadAnalysisInput fills _Spectrum from
 * the playing source or, when nothing plays, from native data scaled by a gain that adapts itself;
 * ReduceToBands then weights the values and adds them up in groups into _Sums. InitializeAudioData
 * sets the sizes of both arrays, so the tests call it before they write samples. The last tests
 * cover the wrapping colour phase and the resizing of arrays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "src/core/MainController.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/AppFixture.h"

namespace auralume {
namespace {

using testing::HeadlessApp;
using testing::MakeTempDir;

class AnalyzeSoundTest : public ::testing::Test {
  protected:
    // The app must be declared before c, because members are initialized in order and c refers to
    // the app's controller.
    HeadlessApp app{MakeTempDir("analyze")};
    MainController& c = *app.controller;

    // The settings are written after the first frame, so they hold whatever that frame did. They
    // reduce the formula to sample times weight, and a sensitivity of 0.5 means a factor of 1.
    void SetUp() override {
        app.Frames(1);
        c._Param1 = 1.0f;
        c._Param2 = 5.0f;  // with the fixed 0.2 this makes a = sample value
        c._Param3 = 1.0f;
        c._Sensitivity = 0.5f;
        c._MicSensitivity = 0.5f;
        c._IsMicrophoneActive = false;
    }
};

TEST_F(AnalyzeSoundTest, GroupsConsecutiveWeightedValues) {
    struct Case {
        int bands, values;
    };
    // The two sizes give groups of one and of five values.
    for (const Case size : {Case{512, 512}, Case{100, 500}}) {
        c.InitializeAudioData(size.bands, size.values);
        for (int k = 0; k < size.values; ++k) c._Spectrum[static_cast<size_t>(k)] = 0.01f;
        c.ReduceToBands();
        const int g = size.values / size.bands;
        for (int b : {0, size.bands / 2, size.bands - 1}) {
            float expected = 0.0f;
            // Value k has the weight 2k + 2. With 100 bands, band 1 covers k = 5 to 9, whose
            // weights 12, 14, 16, 18 and 20 add up to 80, so 0.8 is expected. The largest product
            // is 0.01 * 1024, so the limit of 100 is not reached here.
            for (int k = b * g; k < (b + 1) * g; ++k)
                expected += std::min(0.01f * (2.0f * k + 2.0f), 100.0f);
            EXPECT_NEAR(c._Sums[static_cast<size_t>(b)], expected, 1e-3f * expected)
                << size.bands << " bands, band " << b;
        }
    }
}

TEST_F(AnalyzeSoundTest, SensitivityClampAndMicrophoneFactor) {
    // With one band and one value, _Sums[0] is the result of a single sample.
    c.InitializeAudioData(1, 1);
    struct Case {
        float sample;
        float sensitivity;
        bool microphone;
        float expected;
    };
    const Case cases[] = {
        {10.0f, 0.5f, false, 20.0f},    // weight 2 at k = 0, factor 1
        {10.0f, 1.0f, false, 40.0f},    // factor 2
        {10.0f, 0.0f, false, 0.0f},     // factor 0
        {100.0f, 0.5f, false, 100.0f},  // clamped to _MaxValue
        {100.0f, 0.5f, true, 500.0f},   // the microphone's factor 5 after the clamp
        {-3.0f, 0.5f, false, 0.0f},     // negative results count as 0
    };
    for (const Case& k : cases) {
        c._Spectrum[0] = k.sample;
        // The sensitivity below goes into the field of the active input only. In the microphone
        // case 100 * 2 is clamped to 100 and then multiplied by 5, which gives 500.
        c._IsMicrophoneActive = k.microphone;
        (k.microphone ? c._MicSensitivity : c._Sensitivity) = k.sensitivity;
        c.ReduceToBands();
        EXPECT_FLOAT_EQ(c._Sums[0], k.expected) << "sample " << k.sample;
    }
}

TEST_F(AnalyzeSoundTest, NotANumberPassesUnclamped) {
    c.InitializeAudioData(1, 1);
    c._Spectrum[0] = std::numeric_limits<float>::quiet_NaN();
    c.ReduceToBands();
    // The NaN has to come through: neither the upper limit nor the rule that negative results
    // count as 0 may turn it into a number.
    EXPECT_TRUE(std::isnan(c._Sums[0]));
}

TEST_F(AnalyzeSoundTest, EvenExponentKeepsNegativeSamplesFinite) {
    // SetUp has overwritten the parameters of c, so a new controller supplies the default values
    // for this test.
    MainController fresh(c.services());
    c.InitializeAudioData(4, 16);
    c._Param1 = fresh._Param1;
    c._Param2 = fresh._Param2;
    c._Param3 = fresh._Param3;
    for (size_t k = 0; k < 16; ++k) c._Spectrum[k] = (k % 2 ? -0.4f : 0.3f);
    c.ReduceToBands();
    for (float v : c._Sums) {
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_GT(v, 0.0f);
    }
}

TEST_F(AnalyzeSoundTest, NativeDataDrivesTheGainWhileNothingPlays) {
    c._AudioSource->Stop();
    c.InitializeAudioData(4, 8);
    for (auto& v : c._Spectrum) v = 7.0f;
    c._NativeAudioData = std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f};  // shorter than _Spectrum
    c._NativeMultiplier = 1.0f;
    // ReadAnalysisInput is called directly instead of through a frame, so the time step that moves
    // the gain is set by hand.
    app.engine.scene().time().deltaTime = 0.5f;
    c.ReadAnalysisInput();
    // Mean 1 → target 0.25; half of the way in a frame of 0.5 s.
    EXPECT_FLOAT_EQ(c._NativeMultiplier, 0.625f);
    EXPECT_FLOAT_EQ(c._Spectrum[0], 1.0f) << "scaled by the gain before it moved";
    EXPECT_FLOAT_EQ(c._Spectrum[7], 7.0f) << "the tail beyond the native data keeps its value";

    c._NativeAudioData = std::vector<float>(8, 0.0f);
    c.ReadAnalysisInput();
    EXPECT_FLOAT_EQ(c._NativeMultiplier, 0.625f) << "a mean of 0 leaves the gain";
}

TEST_F(AnalyzeSoundTest, PlayedAudioWinsOverNativeData) {
    ASSERT_NE(c._AudioSource, nullptr);
    std::vector<float> tone(48000 * 2);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f;
    c._AudioSource->clip = engine::AudioClip::FromPCM("dc", 2, 48000, tone);
    c._AudioSource->Play();
    // Native data is on offer as well. Reading it would move _NativeMultiplier away from 1, so an
    // unchanged gain shows that it was left alone.
    c._NativeAudioData = std::vector<float>(1024, 3.0f);
    c._NativeMultiplier = 1.0f;
    c.InitializeAudioData(4, 8);
    app.Frames(2);
    EXPECT_FLOAT_EQ(c._NativeMultiplier, 1.0f);
    // The last slot holds the clip's constant 0.5, so played samples arrive as they are, without
    // the gain.
    EXPECT_FLOAT_EQ(c._Spectrum[7], 0.5f);
}

TEST_F(AnalyzeSoundTest, AllocatesNothingPerFrame) {
    c.InitializeAudioData(256, 1024);
    std::vector<float> tone(48000 * 2, 0.25f);
    c._AudioSource->clip = engine::AudioClip::FromPCM("tone", 2, 48000, tone);
    c._AudioSource->Play();
    // These frames let buffers that are filled on first use be allocated before the counting
    // starts.
    app.Frames(2);
    for (bool playing : {true, false}) {
        if (!playing) {
            c._AudioSource->Stop();
            c._NativeAudioData = std::vector<float>(1024, 0.1f);
        }
        // The scope opens after Stop and the new native data, so that only the allocations of
        // AnalyzeSound are counted.
        testing::AllocationScope scope;
        for (int i = 0; i < 10; ++i) c.AnalyzeSound();
        EXPECT_EQ(scope.count(), 0u) << (playing ? "played audio" : "native data");
    }
}

TEST(ColorPhase, WrapsOnceEachWay) {
    // Speed and timer are static and keep their values between tests, so both are set before each
    // call.
    MainController::_ColorProgressSpeed = 0.01f;
    MainController::_ColorProgressTimer = 0.999f;
    MainController::AdvanceColorPhase(0.5f);
    // 0.999 + 0.01 * 0.5 is 1.004, which wraps to 0.004. Backwards, 0.1 - 0.5 is -0.4 and wraps to
    // 0.6.
    EXPECT_NEAR(MainController::_ColorProgressTimer, 0.004f, 1e-6f);
    MainController::_ColorProgressSpeed = -1.0f;
    MainController::_ColorProgressTimer = 0.1f;
    MainController::AdvanceColorPhase(0.5f);
    EXPECT_NEAR(MainController::_ColorProgressTimer, 0.6f, 1e-6f);
}

TEST(ResizeArray, ShrinksByMeansGrowsByRepetitionKeepsEqualLengths) {
    std::vector<float> v32(32);
    for (size_t i = 0; i < 32; ++i) v32[i] = static_cast<float>(i);
    const auto shrunk = MainController::ResizeArray(v32, 8);
    ASSERT_EQ(shrunk.size(), 8u);
    // Output i is the mean of the inputs 4i to 4i + 3, which is 4i + 1.5.
    for (size_t i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(shrunk[i], 4.0f * i + 1.5f);

    const std::vector<float> v4{1, 2, 3, 4};
    EXPECT_EQ(MainController::ResizeArray(v4, 8), (std::vector<float>{1, 1, 2, 2, 3, 3, 4, 4}));

    std::vector<float> storage;
    // For equal lengths the result refers to the input and not to storage, so it is valid only as
    // long as the input is.
    EXPECT_EQ(&MainController::ResizeArray(v4, 4, storage), &v4) << "the very input array";

    // Lengths that do not divide still cover every input and every output.
    const std::vector<float> v10{1, 1, 1, 1, 1, 1, 1, 1, 1, 10};
    // Groups of 10 / 3 = 3 values would leave out the tenth; the last mean exceeds 1 only if that
    // 10 is part of it.
    const auto three = MainController::ResizeArray(v10, 3);
    EXPECT_GT(three[2], 1.0f) << "the last input is part of the last mean";
    // Repeating each of the three values 341 times fills only 1023 places, so the last place shows
    // whether the remainder is covered.
    const auto grown = MainController::ResizeArray(std::vector<float>{1, 2, 3}, 1024);
    EXPECT_FLOAT_EQ(grown.back(), 3.0f);
    EXPECT_FLOAT_EQ(grown.front(), 1.0f);
}

}  // namespace
}  // namespace auralume
