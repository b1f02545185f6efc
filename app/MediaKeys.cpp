/*
 * Links the desktop's media controls to the main controller in both directions. Connect sets up
 * the bus player with handlers that lead back into this object, and Step then drives it: incoming
 * commands act on the controller first, after which a fresh Status is published. No playback state
 * is stored here; it is read from the controller each time.
 */
#include "app/MediaKeys.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Engine.h"
#include "src/core/MainController.h"

namespace auralume {

std::unique_ptr<MediaKeys> MediaKeys::Connect(engine::Engine& engine, MainController& controller) {
    std::unique_ptr<MediaKeys> keys(new MediaKeys(engine, controller));
    // The handlers keep this raw pointer. It stays valid when the unique_ptr is moved to the
    // caller, since the object itself does not move, and the player holding the handlers is owned
    // by that object.
    MediaKeys* self = keys.get();
    engine::MprisPlayer::Handlers handlers;
    handlers.command = [self](engine::MediaCommand c) { self->Run(c); };
    handlers.seekTo = [self](double seconds) { self->SeekTo(seconds); };
    handlers.open = [self](const std::string& path) { self->controller_.OnAudioPathReady(path); };
    std::string error;
    keys->player_ = engine::MprisPlayer::Connect(
        {.busSuffix = "auralume", .identity = "Auralume", .desktopEntry = "auralume"},
        std::move(handlers), &error);
    if (!keys->player_) {
        engine::Log::Info("media keys: no session bus (" + error + ")");
        return nullptr;
    }
    engine::Log::Info("media keys: " + keys->player_->busName());
    return keys;
}

// Needs no null check on player_, because Connect hands out an object only when its player exists.
void MediaKeys::Step() {
    player_->Poll();
    player_->Publish(Status());
}

engine::MediaStatus MediaKeys::Status() const {
    engine::MediaStatus s;
    switch (controller_._AudioSourceState) {
        case AUDIOSOURCE_STATE::PLAYING:
            s.playback = engine::MediaStatus::Playback::Playing;
            break;
        case AUDIOSOURCE_STATE::PAUSED:
            s.playback = engine::MediaStatus::Playback::Paused;
            break;
        default:
            break;
    }
    const engine::AudioSource* source = controller_._AudioSource;
    // Without a loaded clip the title, length and position keep their defaults.
    if (source && source->clip) {
        s.title = source->clip->name();
        s.lengthSeconds = source->clip->length();
        s.positionSeconds = source->time();
    }
    s.canGoPrevious = !controller_._MP3PlayedHistory.empty();
    return s;
}

void MediaKeys::Run(engine::MediaCommand command) {
    MainController& c = controller_;
    switch (command) {
        // Play and Pause act only on a change of state, so a repeated Play does not press the
        // button again.
        case engine::MediaCommand::Play:
            if (c._AudioSourceState != AUDIOSOURCE_STATE::PLAYING) c.BtnClicked_Play();
            break;
        case engine::MediaCommand::Pause:
            if (c._AudioSourceState == AUDIOSOURCE_STATE::PLAYING) c.BtnClicked_Pause();
            break;
        case engine::MediaCommand::PlayPause:
            // Every state other than PLAYING, not just PAUSED, makes the toggle start playback.
            if (c._AudioSourceState == AUDIOSOURCE_STATE::PLAYING)
                c.BtnClicked_Pause();
            else
                c.BtnClicked_Play();
            break;
        case engine::MediaCommand::Stop:
            c.BtnClicked_Stop();
            break;
        case engine::MediaCommand::Next:
            c.BtnClicked_Next();
            break;
        case engine::MediaCommand::Previous:
            c.BtnClicked_Previous();
            break;
        case engine::MediaCommand::Quit:
            engine_.RequestQuit();
            break;
    }
}

void MediaKeys::SeekTo(double seconds) {
    engine::AudioSource* source = controller_._AudioSource;
    if (!source || !source->clip) return;
    // Just short of the end, as the progress slider does: the end itself is the next song.
    const double last = std::max(0.0, static_cast<double>(source->clip->length()) - 1.0);
    // For a 200 s clip, a seek to 500 lands on 199 and one to -5 on 0. Clips shorter than a second
    // give an upper bound of 0, which keeps the clamp's bounds in order.
    source->SetTime(static_cast<float>(std::clamp(seconds, 0.0, last)));
}

}  // namespace auralume
