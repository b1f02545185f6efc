#include "engine/audio/AudioSource.h"
#include "src/core/MainController.h"

namespace auralume {

void MainController::UpdateRepeatIcon() {}
void MainController::BuildSampleSongButtons() {}

void MainController::BtnClicked_Play() {
    if (!_AudioSource || !_AudioSource->clip) return;
    _AudioSource->Play();
    _AudioSourceState = AUDIOSOURCE_STATE::PLAYING;
}

engine::Sequence MainController::UpdateMP3ProgressSlider() {
    while (true) co_await engine::NextFrame{};
}

}  // namespace auralume
