/*
 * Presses the microphone button of a headless app, once without a recording device and once with
 * the record permission denied, and checks the source, the buttons and the toasts after each
 * press. The button is a toggle, so the first test makes the same call twice and expects the
 * controls to swap and swap back. Frames are stepped by hand in between to give the controller's
 * sequences time to run.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/playback/PlaybackTestSupport.h"

namespace auralume {
namespace {

using testing::PlaybackApp;

bool Shown(const engine::Component* c) {
    return c && c->gameObject().activeSelf();
}

// Expects the playback controls and the sensitivity slider to be exact opposites. Pause is hidden
// in both modes because no song is playing at any of the calls.
void ExpectControlsFor(MainController& c, bool microphone) {
    for (const engine::Component* playbackControl : std::initializer_list<const engine::Component*>{
             c._Btn_Next, c._Btn_Play, c._Btn_Repeat, c._Btn_Stop, c._Btn_Previous,
             c._Slider_MP3Progress})
        EXPECT_EQ(Shown(playbackControl), !microphone) << playbackControl->gameObject().name();
    EXPECT_EQ(c._Btn_List->activeSelf(), !microphone);
    EXPECT_EQ(Shown(c._Slider_MicSensitivity), microphone);
    EXPECT_FALSE(Shown(c._Btn_Pause));
}

TEST(Microphone, WithoutADeviceItSaysSoAndStaysInMicrophoneModeUntilPressedAgain) {
    PlaybackApp a(2, 30.0);
    MainController& c = a.c();
    c.SampleSongButtonClicked(1, false);
    // Opened by hand so that the check below proves the press closes it.
    c._MP3List->SetActive(true);
    a.Frames(30);
    ASSERT_TRUE(a.source().isPlaying());

    c.BtnClicked_Microphone();
    // The song stops at 0 s; headless runs have no microphone.
    EXPECT_TRUE(c._IsMicrophoneActive);
    EXPECT_FALSE(a.source().isPlaying());
    EXPECT_EQ(a.source().time(), 0.0f);
    EXPECT_FALSE(c._MP3List->activeSelf());
    EXPECT_FALSE(c.IsSequenceRunning("UpdateMP3ProgressSlider"));
    EXPECT_EQ(a.source().outputGroup, c._AudioMicOutputGroup);
    EXPECT_EQ(c._Btn_Microphone_Image->sprite, c._Btn_Microphone_Icon_On);
    EXPECT_EQ(a.toasts(), std::vector<std::string>{"No Microphone detected"});
    ExpectControlsFor(c, true);
    // Checked again ten frames later, in case a per-frame update brings a button back.
    a.Frames(10);
    ExpectControlsFor(c, true);

    c.BtnClicked_Microphone();
    EXPECT_FALSE(c._IsMicrophoneActive);
    EXPECT_EQ(c._Btn_Microphone_Image->sprite, c._Btn_Microphone_Icon_Off);
    EXPECT_EQ(a.source().outputGroup, nullptr);
    EXPECT_EQ(a.source().clip, nullptr);
    ExpectControlsFor(c, false);
    a.Frames(10);
    // Nothing plays now: the visuals follow native capture until the user plays something.
    EXPECT_FALSE(a.source().isPlaying());
    EXPECT_TRUE(Shown(c._Btn_Play));
}

TEST(Microphone, ADeniedPermissionWaitsAndHidesTheWarningOnceGranted) {
    PlaybackApp a(2, 1.0, {},
                  [](engine::Platform& p) { p.permissions.Deny(engine::kPermissionRecordAudio); });
    MainController& c = a.c();
    ASSERT_TRUE(c._AcceptPermissionWarning->activeSelf());
    c.BtnClicked_Microphone();
    EXPECT_FALSE(c._IsMicrophoneActive);
    EXPECT_TRUE(c.IsSequenceRunning("WaitForPermissionOK"));
    a.Frames(90);
    EXPECT_TRUE(c._AcceptPermissionWarning->activeSelf());

    a.app.engine.platform().permissions.Grant(engine::kPermissionRecordAudio);
    // At 60 frames a second this is just over one second, the longest the wait may take to notice
    // the grant.
    a.Frames(61);
    EXPECT_FALSE(c._AcceptPermissionWarning->activeSelf());
    EXPECT_FALSE(c.IsSequenceRunning("WaitForPermissionOK"));
    // The microphone itself waits for the next press.
    EXPECT_FALSE(c._IsMicrophoneActive);
    EXPECT_TRUE(a.toasts().empty());
}

}  // namespace
}  // namespace auralume
