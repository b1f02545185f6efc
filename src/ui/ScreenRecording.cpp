/*
 * Starts and stops a screen recording from one button and keeps the indicator, icon and toasts in
 * step with it. The first click fetches the recorder from the platform services; from then on its
 * recording() state decides whether a click starts or stops. A successful start stores the file
 * path and start time, which the elapsed clock and the later messages rely on. UpdateRecording
 * refreshes the clock and also picks up failures that happen between clicks.
 */
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainController.h"
#include "src/localization/Localization.h"

namespace auralume {

namespace {

std::string Replace(std::string text, char from, char to) {
    for (char& ch : text)
        if (ch == from) ch = to;
    return text;
}

// "name.mp4", or "name-2.mp4" and on when a recording of the same second exists.
std::filesystem::path FreeName(const std::filesystem::path& dir, const std::string& stem) {
    std::filesystem::path path = dir / (stem + ".mp4");
    // Numbering starts at 2: with "a.mp4" and "a-2.mp4" present the result is "a-3.mp4".
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = dir / (stem + "-" + std::to_string(n) + ".mp4");
    return path;
}

}  // namespace

std::string MainController::RecordingFileName(const std::string& prefix, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char date[64] = {};
    char time[64] = {};
    // The locale's short date and long time, as the phone names its recordings.
    std::strftime(date, sizeof date, "%x", &local);
    std::strftime(time, sizeof time, "%X", &local);
    // A slash left in the date would be read as a folder separator when the name joins a path. The
    // time 14:07:09 becomes 14_07_09, and it follows the date with nothing in between.
    return prefix + Replace(date, '/', '_') + Replace(time, ':', '_');
}

// The flag is set even when the platform offers no recorder, so the lookup isn't repeated and a
// null mScreenRecorder is a normal state that the other methods check for.
void MainController::InitializeVideoStuff() {
    mScreenRecorder = services().platform.screenRecorder;
    _VideoInitialized = true;
}

void MainController::BtnClicked_Record() {
    if (!_VideoInitialized) InitializeVideoStuff();
    if (mScreenRecorder && mScreenRecorder->recording())
        OnClickStopRecording();
    else
        OnClickStartRecording();
}

void MainController::OnClickStartRecording() {
    if (!mScreenRecorder) {
        MyMakeToast(Localization::GetString(L_TAG::L_TAG_RECORDING_NEEDS_WINDOW));
        return;
    }
    const std::filesystem::path dir = services().platform.paths.videosDir;
    std::error_code ec;
    // The error_code overload keeps a failed folder creation from throwing; Start is tried either
    // way.
    std::filesystem::create_directories(dir, ec);
    const std::string stem = RecordingFileName(_RecordingFilePrefix, std::time(nullptr));
    const std::filesystem::path file = FreeName(dir, stem);
    std::string error;
    if (!mScreenRecorder->Start(file, error)) {
        engine::Log::Error("recording: " + error);
        MyMakeToast(Localization::Format(L_TAG::L_TAG_CANNOT_RECORD, {error}));
        return;
    }
    // Stored only once Start has succeeded, so a failed start leaves the previous path and start
    // time as they were.
    _RecordingFile = file;
    // Unscaled time keeps the clock independent of the scene's time scale; UpdateRecording must
    // subtract from the same clock.
    _RecordingStartTime = scene().time().unscaledTime;
    if (_RecordingIndicator) _RecordingIndicator->SetActive(true);
    if (_Btn_Record_Icon) _Btn_Record_Icon->sprite = "icon_stop";
    // Sets the text at once, so the indicator doesn't show the last recording's final time until
    // the next update.
    UpdateRecording();
}

void MainController::OnClickStopRecording() {
    if (!mScreenRecorder || !mScreenRecorder->recording()) return;
    std::string error;
    // The indicator and icon are reset whether or not Stop succeeds; the result only chooses the
    // message, and both messages name the file.
    const bool complete = mScreenRecorder->Stop(error);
    if (_RecordingIndicator) _RecordingIndicator->SetActive(false);
    if (_Btn_Record_Icon) _Btn_Record_Icon->sprite = "icon_record";
    const std::string name = _RecordingFile.filename().string();
    if (complete) {
        engine::Log::Info("recording saved: " + _RecordingFile.string());
        MyMakeToast(Localization::Format(L_TAG::L_TAG_RECORDING_SAVED, {name}));
    } else {
        engine::Log::Error("recording: " + error);
        MyMakeToast(Localization::Format(L_TAG::L_TAG_RECORDING_STOPPED_KEPT, {error, name}));
    }
}

void MainController::UpdateRecording() {
    if (!mScreenRecorder) return;
    // Taken before the recording() test below, so a failure is still reported when the recorder no
    // longer counts as recording.
    const std::string failure = mScreenRecorder->TakeFailure();
    if (!failure.empty()) {
        // The recorder has already closed the file at its last complete second.
        if (_RecordingIndicator) _RecordingIndicator->SetActive(false);
        if (_Btn_Record_Icon) _Btn_Record_Icon->sprite = "icon_record";
        engine::Log::Error("recording stopped: " + failure);
        MyMakeToast(Localization::Format(L_TAG::L_TAG_RECORDING_STOPPED_KEPT,
                                         {failure, _RecordingFile.filename().string()}));
        return;
    }
    if (!mScreenRecorder->recording() || !_RecordingIndicatorText) return;
    const double seconds = scene().time().unscaledTime - _RecordingStartTime;
    char clock[32];
    // Fractions are cut off and minutes don't roll over into hours: 75.9 seconds read "REC 1:15"
    // and 3700 seconds "REC 61:40".
    std::snprintf(clock, sizeof clock, "REC %d:%02d", static_cast<int>(seconds) / 60,
                  static_cast<int>(seconds) % 60);
    _RecordingIndicatorText->text = clock;
}

}  // namespace auralume
